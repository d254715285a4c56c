// Reads a page's state over its DevTools protocol, beside the browser's own
// client (the shell): evaluates one expression in the first page whose address
// holds the given text and prints its value as JSON.
//   node --experimental-websocket cdp.mjs PROFILE_FOLDER ADDRESS_PART EXPRESSION
import { readFileSync } from "node:fs";

const [profil, parca, ifade] = process.argv.slice(2);
const port = readFileSync(`${profil}/DevToolsActivePort`, "utf8").split("\n")[0].trim();
const liste = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const sayfa = liste.find((h) => h.type === "page" && h.url.includes(parca));
if (!sayfa) {
  console.error(`no page with ${parca}`);
  process.exit(2);
}
const ws = new WebSocket(sayfa.webSocketDebuggerUrl);
const zaman = setTimeout(() => {
  console.error("no answer");
  process.exit(3);
}, 5000);
ws.onopen = () =>
  ws.send(JSON.stringify({ id: 1, method: "Runtime.evaluate", params: { expression: ifade, returnByValue: true } }));
ws.onmessage = (m) => {
  const j = JSON.parse(m.data);
  if (j.id !== 1) return;
  clearTimeout(zaman);
  if (j.error || j.result.exceptionDetails) {
    console.error(JSON.stringify(j.error || j.result.exceptionDetails));
    process.exit(4);
  }
  console.log(JSON.stringify(j.result.result.value));
  ws.close();
  process.exit(0);
};
