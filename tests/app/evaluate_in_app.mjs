// Evaluates an expression in the running app's page through Qt WebEngine's
// remote-debugging port (enabled by the smoke test only) and answers its value.
// The expression may be a promise; its value is awaited in the page.
export async function evaluateInApp(port, expression) {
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
  socket.send(JSON.stringify({ id: 1, method: 'Runtime.evaluate', params: { expression, awaitPromise: true, returnByValue: true } }));
  const value = (await reply).result?.result?.value ?? '';
  socket.close();
  return value;
}
