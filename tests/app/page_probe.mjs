// Opens the Week view in the running app, whose heading is computed by core.wasm
// loaded over the app:// scheme. Prints the view's text; exits 0 when the heading is
// a formatted date.  Usage: node page_probe.mjs PORT
import { evaluateInApp } from './evaluate_in_app.mjs';

const port = process.argv[2];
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
const text = await evaluateInApp(port, expression);
console.log(text.split('\n')[0]);
process.exit(/^Week of \d{1,2} [A-Z][a-z]{2} \d{4}$/.test(text.split('\n')[0]) ? 0 : 1);
