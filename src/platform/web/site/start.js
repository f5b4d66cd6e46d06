// Runs before the program's script. A start that fails in any way (a file
// missing or cut short, no WebAssembly, an abort, a security policy that
// forbids what the program needs) shows a message in the form's place, never
// a blank page; the service worker whose cache gave it is dropped, so the
// next load comes from the server. (Where no script runs at all, the page's
// own text says so: #StartText.) Once the program runs, the service worker
// is registered, and a newer build it installs is offered in a note: a
// reload by itself would lose the orbit.
(() => {
  const german = !navigator.language || /^de(-|$)/i.test(navigator.language);
  // What the page needs of a school's Content-Security-Policy, at least:
  // the page's own text for a page without scripts names it.
  const policy = () => (document.querySelector('#StartText code') || {}).textContent ||
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
  // A reason: [why, what to do...]; a line [text, code] shows code as such,
  // 'needs' the least browsers.
  const texts = german ? {
    damaged: ['Eine Datei des Programms fehlt oder ist beschädigt. Vielleicht wird die Seite gerade erneuert.'],
    file: ['Diese Datei ist unvollständig oder beschädigt. Bitte eine vollständige Kopie öffnen.'],
    nowasm: ['Dieser Browser führt kein WebAssembly aus (oder es ist abgeschaltet).', 'needs',
      'Bitte einen anderen, aktuellen Browser nehmen.'],
    old: ['Dieser Browser ist zu alt für Velkora.', 'needs', 'Bitte einen anderen, aktuellen Browser nehmen.'],
    needs: 'Velkora braucht mindestens Safari 14 (auf iPhone und iPad iOS 14), Chrome 80, Edge 80 oder Firefox 78.',
    error: ['Beim Start ist ein Fehler aufgetreten.', 'Bitte neu laden, oder einen anderen Browser nehmen.'],
    policy: ['Die Sicherheitsrichtlinie (Content-Security-Policy) dieser Seite verbietet, was Velkora braucht: ',
      'Schülerinnen und Schüler: bitte der Lehrkraft Bescheid geben.',
      ['Für die IT der Schule: Velkora braucht mindestens ', '']],
    sandbox: ['Diese Seite steht in einem abgeschotteten Rahmen (sandbox), der Velkora seine Dateien nicht laden lässt.',
      ['Für die IT der Schule: der Rahmen braucht ', 'sandbox="allow-scripts allow-same-origin"']],
    failed: 'Velkora kann nicht starten.', again: 'Erneut laden',
    update: 'Eine neue Version von Velkora ist da.', load: 'Laden',
    offline: 'Velkora arbeitet hier nicht offline: der Browser lässt die Seite nichts speichern.',
    noServer: ['Ohne Webserver bitte ', 'velkora.html', ' öffnen.'],
  } : {
    damaged: ['A file of the program is missing or damaged. Perhaps the site is being updated.'],
    file: ['This file is incomplete or damaged. Please open a complete copy.'],
    nowasm: ['This browser does not run WebAssembly (or it is turned off).', 'needs', 'Please use another, current browser.'],
    old: ['This browser is too old for Velkora.', 'needs', 'Please use another, current browser.'],
    needs: 'Velkora needs at least Safari 14 (on iPhone and iPad iOS 14), Chrome 80, Edge 80 or Firefox 78.',
    error: ['An error occurred while starting.', 'Please load again, or use another browser.'],
    policy: ["This page's security policy (Content-Security-Policy) forbids what Velkora needs: ",
      'Students: please tell your teacher.',
      ["For the school's IT: Velkora needs at least ", '']],
    sandbox: ['This page is in a sandboxed frame, which does not let Velkora load its files.',
      ["For the school's IT: the frame needs ", 'sandbox="allow-scripts allow-same-origin"']],
    failed: 'Velkora cannot start.', again: 'Load again',
    update: 'A new version of Velkora is ready.', load: 'Load',
    offline: 'Velkora does not work offline here: the browser lets the page store nothing.',
    noServer: ['Without a web server, please open ', 'velkora.html', '.'],
  };
  const framed = window !== window.top;
  // A sandboxed frame without allow-same-origin: an opaque origin, in which
  // reading even navigator.serviceWorker throws.
  const opaque = location.protocol.startsWith('http') && self.origin === 'null';
  let workers = null;
  try {
    if (location.protocol.startsWith('http') && !opaque) workers = navigator.serviceWorker || null;
  } catch (e) { /* refused */ }
  // The site keeps itself for offline use; the one file needs no worker.
  const site = () => !!document.querySelector('link[rel=manifest]');
  // What the page needs beyond WebAssembly, which every browser it supports
  // has: without it the page says the browser is too old, and starts nothing.
  const old = typeof window.FontFace !== 'function' || typeof window.PointerEvent !== 'function' ||
    !window.Intl || typeof Intl.NumberFormat.prototype.formatToParts !== 'function';
  let shown = false;
  let failed = null;  // [kind, detail] once the start failed
  let blocked = null;  // the directive a security policy enforced, and what it blocked
  let dropped = Promise.resolve();

  // This site's caches: named by build and scope (older builds: by build
  // alone). Other apps on the same origin keep theirs.
  const ours = (key, scope) => key.startsWith('velkora-') && (key.endsWith(' ' + scope) || /^velkora-[0-9a-f]{16}$/.test(key));
  async function drop() {
    const registration = await workers.getRegistration();
    if (!registration) return;
    const scope = registration.scope;
    await registration.unregister();
    await Promise.all((await caches.keys()).filter((key) => ours(key, scope)).map((key) => caches.delete(key)));
  }

  // The files this page names, fetched past every cache: a host told to keep
  // hashed names for long would otherwise give a file cut short again.
  const refresh = () => Promise.all([location.href,
    ...[...document.querySelectorAll('script[src], link[rel=preload]')].map((e) => e.src || e.href)]
    .map((url) => fetch(url, { cache: 'reload' }).catch(() => {})));

  function line(parent, tag, content) {
    const element = parent.appendChild(document.createElement(tag));
    for (const [i, part] of [].concat(content).entries())
      element.appendChild(i % 2 ? document.createElement('code') : document.createTextNode('')).textContent = part;
    return element;
  }

  function note(id, text, button, onClick, place) {
    const box = document.createElement('div');
    box.id = id;
    if (!german) box.lang = 'en';
    box.setAttribute('role', id === 'StartFailed' ? 'alert' : 'status');
    for (const l of text) line(box, 'p', l);
    const b = box.appendChild(document.createElement('button'));
    b.type = 'button';
    b.textContent = button;
    b.addEventListener('click', () => { b.disabled = true; onClick(); });
    place(box);
    return b;
  }

  function show() {
    let [kind] = failed;
    if (old && kind !== 'nowasm') kind = 'old';
    else if (blocked) kind = 'policy';
    else if (opaque) kind = 'sandbox';
    else if (kind === 'damaged' && location.protocol === 'file:') kind = 'file';
    // A page cut short may have lost the form's place too.
    let place = document.getElementById('Velkora');
    if (!place) place = document.body.appendChild(document.createElement('main'));
    const [why, ...advice] = texts[kind];
    const reason = kind === 'policy' ? [why, blocked] : why;
    if (kind === 'policy') advice[1] = [advice[1][0], policy()];
    place.textContent = '';
    const lines = [texts.failed, reason, ...advice.map((l) => l === 'needs' ? texts.needs : l)];
    const button = note('StartFailed', lines, texts.again, async () => {
      await dropped;
      if (workers && kind === 'damaged') await refresh();
      location.reload();
    }, (box) => place.appendChild(box));
    // In a frame, the host keeps its focus until the user comes in.
    if (!framed || document.hasFocus()) button.focus();
  }

  // kind: a key of texts with a reason (damaged, nowasm, old, error, ...).
  function fail(kind, detail) {
    if (failed || shown) return;
    failed = [kind, detail];
    console.error('Velkora did not start:', detail);
    // WebKit names the directive in the error only, with no event.
    const directive = /Security Policy directive: "([a-z-]+)/i.exec(String(detail));
    if (directive && !blocked) blocked = directive[1];
    if (workers) dropped = drop().catch(() => {});
    if (document.body) show(); else addEventListener('DOMContentLoaded', show);
  }
  window.velkoraStartFailed = fail;

  // A policy that blocks one of the program's files (its script, style
  // sheet or WebAssembly) stops the start; any other refusal of script,
  // style or fetch (something inline, an eval) is kept, to be named if the
  // start then fails. The message names the directive. (What a policy
  // blocks besides, an icon or the worker, the program does without.)
  document.addEventListener('securitypolicyviolation', (e) => {
    if (e.disposition === 'report' || shown) return;
    const directive = e.effectiveDirective || e.violatedDirective || '';
    const uri = e.blockedURI || '';
    if (!/^(script-src|style-src|connect-src|require-trusted-types-for)/.test(directive)) return;
    const file = /^[a-z]+:/.test(uri);
    if (!blocked || file) blocked = file ? `${directive} (${uri.replace(/^.*\//, '')})` : directive;
    if (failed) { if (document.body) show(); } else if (file) fail('policy', `${directive} blocked ${uri}`);
  });

  const damage = (what) => what instanceof WebAssembly.CompileError || what instanceof WebAssembly.LinkError ||
    /wasm/i.test(String(what));
  window.Module = {
    onAbort: (what) => fail(typeof WebAssembly !== 'object' ? 'nowasm' : damage(what) ? 'damaged' : 'error', what),
    // Below the floor the program does not start: it would fail later, at
    // a press.
    noInitialRun: old,
  };
  if (typeof WebAssembly !== 'object') fail('nowasm', 'no WebAssembly');
  else if (old) fail('old', 'the browser lacks what the page needs');
  addEventListener('error', (e) => fail(e.error instanceof SyntaxError ? 'damaged' : 'error', e.error || e.message));
  addEventListener('unhandledrejection', (e) => fail('error', e.reason));
  // The script's last line sets velkoraScriptWhole: a script missing, cut
  // short or unreadable never does.
  addEventListener('load', () => { if (!window.velkoraScriptWhole) fail('damaged', 'the script is missing or incomplete'); });
  // Scripts run: the page's own text for a page without them stays hidden.
  document.documentElement.classList.add('scripted');

  // Opened from a disk, a browser may refuse the site's page its WebAssembly:
  // then the page says which file runs without a server.
  const wasm = document.querySelector('link[rel=preload][as=fetch]');
  if (location.protocol === 'file:' && wasm) {
    Module.instantiateWasm = (imports, receive) => {
      const request = new XMLHttpRequest();
      request.open('GET', wasm.href);
      request.responseType = 'arraybuffer';
      request.onload = () => WebAssembly.instantiate(request.response, imports)
        .then((result) => receive(result.instance, result.module), (e) => fail('damaged', e));
      request.onerror = () => {
        shown = true;
        const [before, link, after] = texts.noServer;
        const p = line(document.getElementById('Velkora'), 'p', before);
        const a = p.appendChild(document.createElement('a'));
        a.href = '../velkora.html';
        a.textContent = link;
        p.appendChild(document.createTextNode(after));
      };
      request.send();
      return {};
    };
  }

  // A sandboxed frame's opaque origin fetches the WebAssembly across
  // origins: without the server's leave (CORS) that fails, and the message
  // says what the frame needs.
  if (opaque && wasm) {
    Module.instantiateWasm = (imports, receive) => {
      fetch(wasm.href, { credentials: 'same-origin' })
        .then((response) => response.ok ? response.arrayBuffer() : Promise.reject(new Error(`HTTP ${response.status}`)))
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module), (e) => fail('sandbox', e));
      return {};
    };
  }

  // Where the browser refuses the worker (site data blocked, workers off, a
  // partitioned or opaque origin), the program works on: a quiet line says
  // it will not work offline.
  function offline(why) {
    console.info('Velkora: no offline use:', why);
    if (document.getElementById('OfflineNote')) return;
    const p = document.body.appendChild(document.createElement('p'));
    p.id = 'OfflineNote';
    p.setAttribute('role', 'status');
    if (!german) p.lang = 'en';
    p.textContent = texts.offline;
  }

  async function register() {
    // Under Trusted Types the worker's address must come from a policy.
    let url = 'sw.js';
    if (window.trustedTypes) url = trustedTypes.createPolicy('velkora', { createScriptURL: (u) => u }).createScriptURL(url);
    const registration = await workers.register(url);
    // A page open for long still learns of a new build.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') registration.update().catch(() => {});
    });
    setInterval(() => registration.update().catch(() => {}), 3600 * 1000);
  }

  document.addEventListener('velkora-shown', () => {
    shown = true;
    // A start already refused (a style sheet blocked, say) stays refused.
    const form = document.querySelector('#Velkora > .form');
    if (failed && form) form.remove();
    if (failed || !location.protocol.startsWith('http') || !site()) return;
    if (!workers) return offline('no service worker here');
    // Installing fetches every file of the site again: not while the
    // program starts, and not before the form's first frame.
    requestAnimationFrame(() => setTimeout(() => register().catch(offline)));
  }, { once: true });

  // A new worker took over: if its cache lacks this page's script, it holds
  // another build. (It takes over as it activates, before it has dropped
  // the caches before it.)
  if (workers) workers.addEventListener('controllerchange', async () => {
    const worker = workers.controller;
    if (worker && worker.state !== 'activated')
      await new Promise((done) => worker.addEventListener('statechange', () => worker.state === 'activated' && done()));
    const script = document.querySelector('script[src^="velkora."]');
    if (failed || !script || document.getElementById('UpdateNote') || await caches.match(script.src).catch(() => true)) return;
    note('UpdateNote', [texts.update], texts.load, () => location.reload(), (box) => document.body.appendChild(box));
  });
})();
