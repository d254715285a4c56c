// The page bridge run in real script engines: node's V8 (a bare context per case)
// and headless Chromium (a page with an inner frame, the bridge run in every script
// context as the sub-process program runs it). Every frame the bridge writes is
// compared byte for byte.
//   node kopru_test.mjs KOPRU_METNI_PROGRAM [CHROMIUM]
// Prints one "ok" or "not ok" line per check and ends with "kopru: N passed, M failed".
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { isDeepStrictEqual, inspect } from "node:util";
import vm from "node:vm";

const KOPRU = execFileSync(process.argv[2], { encoding: "utf8" });
const CHROMIUM = process.argv[3] || "chromium";
const B = "\u0001";
const cerceve = (tur, yuk) => B + "VELKO" + B + tur + B + yuk;

let gecen = 0;
let kalan = 0;
function dogrula(ad, gercek, beklenen) {
  if (isDeepStrictEqual(gercek, beklenen)) {
    console.log(`ok - ${ad}`);
    gecen++;
  } else {
    console.log(`not ok - ${ad}\n   got:      ${inspect(gercek)}\n   expected: ${inspect(beklenen)}`);
    kalan++;
  }
}

// --- node: one fresh global per case, its console.log recorded -------------------------

// Runs `once` (page code before the bridge), the bridge, then `sonra`; gives what
// the original console.log received (one entry per call, its arguments) and the
// value of `sonra`.
function nodeSayfasi({ once = "", sonra = "undefined" } = {}) {
  const gunluk = [];
  const baglam = vm.createContext({ console: { log: (...a) => gunluk.push(a) } });
  vm.runInContext("globalThis.window = globalThis;" + once, baglam);
  vm.runInContext(KOPRU, baglam);
  // Into this realm's objects, so that they compare with ours.
  const sonuc = structuredClone(vm.runInContext(sonra, baglam));
  return { gunluk, sonuc };
}

const nesne = { a: 1, b: [true, null, "x"], c: { d: "\u00e7\u0001\"" } };
{
  const { gunluk } = nodeSayfasi({
    sonra: `window.chrome.webview.postMessage("abc");
            window.chrome.webview.postMessage(${JSON.stringify(nesne)});
            window.chrome.webview.postMessage("");
            window.chrome.webview.postMessage(42);
            window.__velkoGonder("olay", "a${B}b");`,
  });
  dogrula("node: a posted string is framed as it is", gunluk[0], [cerceve("M", "abc")]);
  dogrula("node: the string abc gives exactly U+0001 VELKO U+0001 M U+0001 abc", gunluk[0][0],
          "\u0001VELKO\u0001M\u0001abc");
  dogrula("node: a posted object is framed as its JSON text", gunluk[1], [cerceve("M", JSON.stringify(nesne))]);
  dogrula("node: an empty string and a number", gunluk.slice(2, 4), [[cerceve("M", "")], [cerceve("M", "42")]]);
  dogrula("node: __velkoGonder frames its type and payload, U+0001 inside kept", gunluk[4],
          [cerceve("olay", "a" + B + "b")]);
  dogrula("node: nothing else is written", gunluk.length, 5);
}
{
  const { gunluk, sonuc } = nodeSayfasi({
    sonra: `var yerine = []; console.log = function (m) { yerine.push(m); };
            window.chrome.webview.postMessage("sonra"); console.log("sayfanin"); yerine`,
  });
  dogrula("node: a page that replaced console.log later still sends through the original",
          { gunluk, sonuc }, { gunluk: [[cerceve("M", "sonra")]], sonuc: ["sayfanin"] });
}
{
  const { gunluk, sonuc } = nodeSayfasi({
    once: `function kendi() { return "sayfanin"; }
           window.chrome = { webview: { addEventListener: kendi, postMessage: function () { return "eski"; } } };`,
    sonra: `window.chrome.webview.postMessage("yeni");
            [window.chrome.webview.addEventListener === kendi, typeof window.chrome.webview.removeEventListener]`,
  });
  dogrula("node: a page's own addEventListener is kept and its postMessage replaced",
          { gunluk, sonuc }, { gunluk: [[cerceve("M", "yeni")]], sonuc: [true, "undefined"] });
}
{
  const { sonuc } = nodeSayfasi({
    sonra: `var w = window.chrome.webview;
            [typeof w.addEventListener, typeof w.removeEventListener,
             w.addEventListener("message", function () {}), w.removeEventListener("message", function () {})]`,
  });
  dogrula("node: addEventListener and removeEventListener are there and do nothing", sonuc,
          ["function", "function", undefined, undefined]);
}
{
  const { gunluk, sonuc } = nodeSayfasi({
    sonra: `var once = window.chrome.webview.postMessage; ${KOPRU}
            window.chrome.webview.postMessage("bir"); [once === window.chrome.webview.postMessage, window.__velkoCefKopru]`,
  });
  dogrula("node: a second install changes nothing", { gunluk, sonuc },
          { gunluk: [[cerceve("M", "bir")]], sonuc: [true, true] });
  const hazir = nodeSayfasi({ once: "window.__velkoCefKopru = 1;", sonra: "[typeof window.chrome, typeof window.__velkoGonder]" });
  dogrula("node: a context already marked is left alone", hazir.sonuc, ["undefined", "undefined"]);
}
{
  let hata = null;
  let sonuc;
  try {
    ({ sonuc } = nodeSayfasi({
      once: `Object.defineProperty(window, "chrome", { get: function () { throw new Error("yasak"); } });`,
      sonra: "window.__velkoCefKopru",
    }));
  } catch (e) {
    hata = String(e);
  }
  dogrula("node: an error inside the bridge is swallowed", { hata, sonuc }, { hata: null, sonuc: true });
}

// --- headless Chromium over its DevTools pipe --------------------------------------------

function chromiumBaslat(profil) {
  const anahtarlar = ["--headless", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
                      "--disable-gpu", "--disable-extensions", `--user-data-dir=${profil}`, "about:blank"];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid && process.getuid() === 0) anahtarlar.push("--no-sandbox");
  const cocuk = spawn(CHROMIUM, anahtarlar, { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  let sira = 0;
  const bekleyen = new Map();
  const dinleyiciler = [];
  let artik = Buffer.alloc(0);
  cocuk.stdio[4].on("data", (parca) => {
    artik = Buffer.concat([artik, parca]);
    let i;
    while ((i = artik.indexOf(0)) >= 0) {
      const ileti = JSON.parse(artik.subarray(0, i).toString("utf8"));
      artik = artik.subarray(i + 1);
      if (ileti.id !== undefined && bekleyen.has(ileti.id)) {
        const { coz, reddet } = bekleyen.get(ileti.id);
        bekleyen.delete(ileti.id);
        if (ileti.error) reddet(new Error(JSON.stringify(ileti.error)));
        else coz(ileti.result);
      } else {
        for (const d of dinleyiciler) d(ileti);
      }
    }
  });
  const gonder = (method, params = {}, sessionId) =>
    new Promise((coz, reddet) => {
      const id = ++sira;
      bekleyen.set(id, { coz, reddet });
      cocuk.stdio[3].write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + "\0");
    });
  return { cocuk, gonder, dinle: (d) => dinleyiciler.push(d) };
}

function bekle(kosul, ms) {
  return new Promise((coz) => {
    const son = Date.now() + ms;
    const bak = () => (kosul() || Date.now() > son ? coz(kosul()) : setTimeout(bak, 20));
    bak();
  });
}

async function chromiumDenemeleri() {
  const klasor = mkdtempSync(join(tmpdir(), "ormalin_kopru_"));
  writeFileSync(join(klasor, "ana.html"), `<!doctype html><html><body>
<script>
  var w = window.chrome.webview;
  w.postMessage("abc");
  w.postMessage(${JSON.stringify(nesne)});
  window.__velkoGonder("olay", "a\\u0001b");
  console.log = function () {};
  w.postMessage("console.log gitti");
</script>
<iframe src="ic.html"></iframe>
</body></html>`);
  writeFileSync(join(klasor, "ic.html"), `<!doctype html><script>
  window.chrome.webview.postMessage("ic cerceve");
</script>`);
  writeFileSync(join(klasor, "kendi.html"), `<!doctype html><script>
  function kendi() {}
  window.chrome = { webview: { addEventListener: kendi } };
</script>`);

  const { cocuk, gonder, dinle } = chromiumBaslat(join(klasor, "profil"));
  const mesajlar = [];  // { baglam, tur, metin, adet }
  const baglamlar = new Map();  // execution context id -> frame id
  const yuklenen = new Set();  // sessions whose page has loaded
  dinle((ileti) => {
    if (ileti.method === "Page.loadEventFired") {
      yuklenen.add(ileti.sessionId);
    } else if (ileti.method === "Runtime.executionContextCreated") {
      const b = ileti.params.context;
      baglamlar.set(b.id, b.auxData && b.auxData.frameId);
    } else if (ileti.method === "Runtime.consoleAPICalled") {
      const a = ileti.params.args[0] || {};
      mesajlar.push({ baglam: ileti.params.executionContextId, tur: ileti.params.type, metin: a.value,
                      adet: ileti.params.args.length });
    }
  });
  try {
    const { targetId } = await gonder("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await gonder("Target.attachToTarget", { targetId, flatten: true });
    const s = (m, p) => gonder(m, p, sessionId);
    await s("Page.enable");
    await s("Runtime.enable");
    // As the sub-process program does it: the bridge in every new script context,
    // the main frame's and each inner frame's, before the page's own scripts.
    await s("Page.addScriptToEvaluateOnNewDocument", { source: KOPRU });
    const { frameTree } = await s("Page.getFrameTree");
    const anaCerceve = frameTree.frame.id;

    await s("Page.navigate", { url: "file://" + join(klasor, "ana.html") });
    await bekle(() => mesajlar.length >= 5, 20000);
    const cerceveler = mesajlar.map((m) => m.metin);
    dogrula("chromium: the page's messages arrive framed, byte for byte, in order", cerceveler.slice(0, 3), [
      cerceve("M", "abc"), cerceve("M", JSON.stringify(nesne)), cerceve("olay", "a" + B + "b")]);
    dogrula("chromium: each frame is one console.log call with one text argument",
            mesajlar.map((m) => [m.tur, m.adet]), mesajlar.map(() => ["log", 1]));
    dogrula("chromium: a replaced console.log does not stop the bridge", cerceveler.includes(cerceve("M", "console.log gitti")), true);
    const ic = mesajlar.find((m) => m.metin === cerceve("M", "ic cerceve"));
    dogrula("chromium: the inner frame has the bridge too, in a context of its own",
            ic !== undefined && baglamlar.has(ic.baglam) && baglamlar.get(ic.baglam) !== anaCerceve, true);
    dogrula("chromium: nothing else reached the console", mesajlar.length, 5);

    // Run again in a context that has it: the guard keeps the first install.
    mesajlar.length = 0;
    const ikinci = await s("Runtime.evaluate", {
      expression: `var once = window.chrome.webview.postMessage; ${KOPRU}
                   window.chrome.webview.postMessage("bir kez"); once === window.chrome.webview.postMessage`,
      returnByValue: true,
    });
    await bekle(() => mesajlar.length >= 1, 5000);
    dogrula("chromium: a second install in the same context changes nothing",
            { ayni: ikinci.result.value, mesajlar: mesajlar.map((m) => m.metin) },
            { ayni: true, mesajlar: [cerceve("M", "bir kez")] });

    // A page that defines its own addEventListener before the bridge runs.
    const yeni = await gonder("Target.createTarget", { url: "about:blank" });
    const oturum2 = (await gonder("Target.attachToTarget", { targetId: yeni.targetId, flatten: true })).sessionId;
    const s2 = (m, p) => gonder(m, p, oturum2);
    await s2("Page.enable");
    await s2("Runtime.enable");
    mesajlar.length = 0;
    await s2("Page.navigate", { url: "file://" + join(klasor, "kendi.html") });
    await bekle(() => yuklenen.has(oturum2), 10000);
    const kendi = await s2("Runtime.evaluate", {
      expression: `${KOPRU} window.chrome.webview.postMessage({k: 1});
                   [window.chrome.webview.addEventListener === kendi, typeof window.chrome.webview.removeEventListener]`,
      returnByValue: true,
    });
    await bekle(() => mesajlar.length >= 1, 5000);
    dogrula("chromium: a page's own addEventListener is kept, postMessage replaced",
            { sonuc: kendi.result.value, mesajlar: mesajlar.map((m) => m.metin) },
            { sonuc: [true, "undefined"], mesajlar: [cerceve("M", '{"k":1}')] });
  } catch (e) {
    dogrula("chromium: the DevTools session ran", String(e), "");
  } finally {
    // Closed through the protocol, so that its helper processes end with it.
    const bitti = new Promise((coz) => cocuk.once("exit", coz));
    gonder("Browser.close").catch(() => {});
    const zamanAsimi = setTimeout(() => cocuk.kill("SIGKILL"), 5000);
    await bitti;
    clearTimeout(zamanAsimi);
    rmSync(klasor, { recursive: true, force: true, maxRetries: 5 });
  }
}

const zaman = setTimeout(() => {
  dogrula("chromium: finished within 60 s", false, true);
  console.log(`kopru: ${gecen} passed, ${kalan} failed`);
  process.exit(1);
}, 60000);
await chromiumDenemeleri();
clearTimeout(zaman);
console.log(`kopru: ${gecen} passed, ${kalan} failed`);
process.exit(kalan === 0 ? 0 : 1);
