// Reaches into the running app's page through Qt WebEngine's remote-debugging port
// (enabled by the smoke test only), opens Settings and presses "Import activity
// files" on the "Activities from files" card. The press asks the app for its native
// file dialog, which the smoke test then looks for among the screen's windows.
// Prints what it did; exits 0 once the button was pressed.  Usage: node settings_probe.mjs PORT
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
  const settings = [...document.querySelectorAll('.nav-item')].find((b) => b.textContent === 'Settings');
  if (!settings) return 'no Settings button';
  settings.click();
  for (let i = 0; i < 100; i++) {
    const view = document.querySelector('.view');
    if (view && view.innerText.includes('Activities from files')) {
      const button = [...view.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Import activity files');
      if (!button) return 'no Import activity files button on the Activities from files card';
      // The dialog is modal: press without waiting for the answer.
      setTimeout(() => button.click(), 0);
      return 'pressed Import activity files';
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return 'no Activities from files card in Settings';
})()`;
socket.send(JSON.stringify({ id: 1, method: 'Runtime.evaluate', params: { expression, awaitPromise: true, returnByValue: true } }));
const text = (await reply).result?.result?.value ?? '';
socket.close();
console.log(text);
process.exit(text === 'pressed Import activity files' ? 0 : 1);
