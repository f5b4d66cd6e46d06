// Where a start's processor time goes, in headless Chromium: a trace of one
// load (fresh profile, or the third load of one profile with RETURN=1),
// summed per function over the V8 sampler's ticks from navigation to the
// drawn plot, and the main thread's top-level tasks by kind. Wasm functions
// carry names when the site was linked with --profiling-funcs.
// Usage: node profile.cjs   (BASE_URL serves the site; SITE: its path under
// it, site/ by default; TOP: how many functions to list)
'use strict';
const puppeteer = require('puppeteer-core');
const base = process.env.BASE_URL;
const site = process.env.SITE || 'site/';
const top = Number(process.env.TOP || 40);

const categories = ['devtools.timeline', 'v8', 'v8.execute', 'blink', 'loading', 'disabled-by-default-devtools.timeline',
  'disabled-by-default-v8.cpu_profiler', 'v8.wasm', 'disabled-by-default-v8.wasm.detailed'];

async function drawn(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => {
    const c = document.getElementById('PaintBox1');
    return c && c.width === 641 && c.getContext('2d').getImageData(320, 100, 1, 1).data.join() === '0,0,0,255';
  }, { polling: 'raf', timeout: 30000 });
}

function summarise(all) {
  // Only the page's renderer, its main thread: the process that ran the
  // site's script (other renderers belong to the browser's own pages).
  const script = all.find((e) => e.name === 'EvaluateScript' && /velkora\.js$/.test(e.args?.data?.url || ''));
  const events = all.filter((e) => e.pid === script.pid && (e.tid === script.tid || e.name === 'ProfileChunk'));
  // The sampler's profile: nodes (a call tree) and, per sample, the node and
  // the time since the last sample.
  const nodes = new Map(), parents = new Map();
  let samples = [], deltas = [];
  for (const e of events) {
    if (e.name !== 'ProfileChunk') continue;
    const p = e.args.data.cpuProfile || {};
    for (const n of p.nodes || []) { nodes.set(n.id, n); if (n.parent) parents.set(n.id, n.parent); }
    samples = samples.concat(p.samples || []);
    deltas = deltas.concat(e.args.data.timeDeltas || []);
  }
  const self = new Map(), total = new Map();
  let sampled = 0;
  samples.forEach((id, i) => {
    const ms = (deltas[i + 1] || 0) / 1000;
    sampled += ms;
    const name = (n) => n.callFrame.functionName || `(anonymous)${n.callFrame.url ? ' ' + n.callFrame.url.split('/').pop() + ':' + n.callFrame.lineNumber + ':' + n.callFrame.columnNumber : ''}`;
    const n = nodes.get(id);
    if (!n) return;
    self.set(name(n), (self.get(name(n)) || 0) + ms);
    const seen = new Set();
    for (let k = id; k; k = parents.get(k)) {
      const m = nodes.get(k); if (!m) break;
      const key = name(m);
      if (seen.has(key)) continue;
      seen.add(key);
      total.set(key, (total.get(key) || 0) + ms);
    }
  });
  const list = (map) => [...map].sort((a, b) => b[1] - a[1]).slice(0, top).map(([k, v]) => `  ${v.toFixed(1).padStart(7)} ms  ${k}`).join('\n');
  console.log(`sampled ${sampled.toFixed(0)} ms\nself time:\n${list(self)}\ninclusive time:\n${list(total)}`);
  // Main thread's top-level tasks by their first child event's name.
  const kinds = new Map(), counts = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || !e.dur || e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask') continue;
    if (!/^(EvaluateScript|v8\.compile|FunctionCall|ParseHTML|Layout|UpdateLayoutTree|Paint|v8\.wasm\.|wasm\.|FontFace|ResourceReceivedData|v8\.run|RunMicrotasks|TimerFire|EventDispatch|CompositeLayers|Commit|PrePaint|Layerize)/.test(e.name)) continue;
    kinds.set(e.name, (kinds.get(e.name) || 0) + e.dur / 1000);
    counts.set(e.name, (counts.get(e.name) || 0) + 1);
  }
  // The longest task on the main thread (the program's start), as a tree of
  // its traced events of a millisecond or more.
  const tasks = events.filter((e) => e.ph === 'X' && e.name === 'RunTask').sort((a, b) => b.dur - a.dur);
  if (tasks.length) {
    const t = tasks[0];
    const inside = events.filter((e) => e.ph === 'X' && e.ts >= t.ts && e.ts + e.dur <= t.ts + t.dur && e.dur >= 1000 && e !== t)
      .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    // Summed by name over the outermost events below the task's own few.
    const all = events.filter((e) => e.ph === 'X' && e.ts >= t.ts && e.ts + e.dur <= t.ts + t.dur && e !== t && e.dur > 0)
      .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const outer = new Map();
    let covered = null;
    const top = all.find((e) => e.name === 'RunMicrotasks' && e.dur > t.dur / 2) || t;
    for (const e of all) {
      if (e === top || e.ts < top.ts || e.ts + e.dur > top.ts + top.dur) continue;
      if (covered && e.ts < covered) continue;
      covered = e.ts + e.dur;
      outer.set(e.name, (outer.get(e.name) || 0) + e.dur / 1000);
    }
    const sum = [...outer.values()].reduce((a, b) => a + b, 0);
    console.log(`longest task ${(t.dur / 1000).toFixed(1)} ms, ${top.name} ${(top.dur / 1000).toFixed(1)} ms, of it traced ${sum.toFixed(1)} ms:\n` +
      [...outer].sort((a, b) => b[1] - a[1]).slice(0, 15).map(([k, v]) => `  ${v.toFixed(1).padStart(7)} ms  ${k}`).join('\n'));
  }
  console.log('trace events (summed durations, nested ones counted twice):\n' + [...kinds].sort((a, b) => b[1] - a[1]).slice(0, 30)
    .map(([k, v]) => `  ${v.toFixed(1).padStart(7)} ms  ${k} (${counts.get(k)})`).join('\n'));
}

(async () => {
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--accept-lang=de-DE'] });
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const url = base + site;
  if (process.env.RETURN) {
    await drawn(page, url);
    await new Promise((r) => setTimeout(r, 2500));
    await drawn(page, url);
    await new Promise((r) => setTimeout(r, 2500));
  }
  await page.tracing.start({ categories });
  await drawn(page, url);
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  await browser.close();
  summarise(trace.traceEvents);
})();
