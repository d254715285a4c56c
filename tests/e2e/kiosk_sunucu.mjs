// A loopback web server for the kiosk's end-to-end run: serves the files of a
// folder, logs every request it gets (method and path, one a line), and knows
// two paths of its own: /yonlendir?u=ADDRESS answers with a redirect there, and
// /dosya.bin with a file to download.
//   node kiosk_sunucu.mjs FOLDER LOG PORT_FILE
// It listens on a port of 127.0.0.1 the system picks, writes that port to
// PORT_FILE, and runs until it is ended.
import { appendFileSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join, normalize } from "node:path";

const [klasor, gunluk, portDosyasi] = process.argv.slice(2);
writeFileSync(gunluk, "");

const sunucu = createServer((istek, yanit) => {
  appendFileSync(gunluk, `${istek.method} ${istek.url}\n`);
  const adres = new URL(istek.url, "http://x");
  if (adres.pathname === "/yonlendir") {
    yanit.writeHead(302, { Location: adres.searchParams.get("u") || "/" });
    return yanit.end();
  }
  if (adres.pathname === "/dosya.bin") {
    yanit.writeHead(200, {
      "Content-Type": "application/octet-stream",
      "Content-Disposition": 'attachment; filename="dosya.bin"',
    });
    return yanit.end("indirilen dosya\n");
  }
  const yol = normalize(join(klasor, decodeURIComponent(adres.pathname)));
  try {
    if (!yol.startsWith(normalize(klasor))) throw new Error("disarida");
    const govde = readFileSync(yol.endsWith("/") ? join(yol, "index.html") : yol);
    yanit.writeHead(200, { "Content-Type": yol.endsWith(".html") ? "text/html; charset=utf-8" : "text/plain" });
    yanit.end(govde);
  } catch {
    yanit.writeHead(404, { "Content-Type": "text/plain" });
    yanit.end("yok\n");
  }
});
sunucu.listen(0, "127.0.0.1", () => writeFileSync(portDosyasi, String(sunucu.address().port)));
