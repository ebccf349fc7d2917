// Reaches into the running app's page through Qt WebEngine's remote-debugging port
// (enabled by the smoke test only) and opens the Week view, whose heading is computed
// by core.wasm loaded over the app:// scheme. Prints the view's text; exits 0 when the
// heading is a formatted date.  Usage: node page_probe.mjs PORT
const port = process.argv[2];
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const target = targets.find((t) => t.url.startsWith('app://tarvolen/'));
if (!target) {
  console.error(`no app page among ${JSON.stringify(targets.map((t) => t.url))}`);
  process.exit(1);
}

const socket = new WebSocket(target.webSocketDebuggerUrl);
await new Promise((resolve, reject) => {
  socket.onopen = resolve;
  socket.onerror = () => reject(new Error('cannot connect to the page'));
});
const reply = new Promise((resolve) => {
  socket.onmessage = (m) => {
    const message = JSON.parse(m.data);
    if (message.id === 1) resolve(message);
  };
});
const expression = `(async () => {
  const week = [...document.querySelectorAll('.nav-item')].find((b) => b.textContent === 'Week');
  if (!week) return 'no Week button';
  week.click();
  for (let i = 0; i < 100; i++) {
    const text = document.querySelector('.view')?.innerText ?? '';
    if (text.startsWith('Week of') || text.includes('could not')) return text;
    await new Promise((r) => setTimeout(r, 100));
  }
  return document.querySelector('.view')?.innerText ?? '';
})()`;
socket.send(JSON.stringify({ id: 1, method: 'Runtime.evaluate', params: { expression, awaitPromise: true, returnByValue: true } }));
const text = (await reply).result?.result?.value ?? '';
socket.close();
console.log(text.split('\n')[0]);
process.exit(/^Week of \d{1,2} [A-Z][a-z]{2} \d{4}$/.test(text.split('\n')[0]) ? 0 : 1);
