// Runs before the program's script. A start that fails in any way (a file
// missing or cut short, no WebAssembly, an abort) shows a message in the
// form's place, never a blank page; the service worker whose cache gave it
// is dropped, so the next load comes from the server. Once the program runs,
// the service worker is registered, and a newer build it installs is offered
// in a note: a reload by itself would lose the orbit.
(() => {
  const german = !navigator.language || /^de(-|$)/i.test(navigator.language);
  const texts = german ? {
    damaged: 'Eine Datei des Programms fehlt oder ist beschädigt. Vielleicht wird die Seite gerade erneuert.',
    file: 'Diese Datei ist unvollständig oder beschädigt. Bitte eine vollständige Kopie öffnen.',
    nowasm: 'Dieser Browser führt kein WebAssembly aus (oder es ist abgeschaltet).',
    old: 'Dieser Browser ist zu alt für Velkora.',
    needs: 'Velkora braucht mindestens Safari 14 (auf iPhone und iPad iOS 14), Chrome 80, Edge 80 oder Firefox 78.',
    error: 'Beim Start ist ein Fehler aufgetreten.',
    failed: 'Velkora konnte nicht starten.', again: 'Erneut laden',
    update: 'Eine neue Version von Velkora ist da.', load: 'Laden',
  } : {
    damaged: 'A file of the program is missing or damaged. Perhaps the site is being updated.',
    file: 'This file is incomplete or damaged. Please open a complete copy.',
    nowasm: 'This browser does not run WebAssembly (or it is turned off).',
    old: 'This browser is too old for Velkora.',
    needs: 'Velkora needs at least Safari 14 (on iPhone and iPad iOS 14), Chrome 80, Edge 80 or Firefox 78.',
    error: 'An error occurred while starting.',
    failed: 'Velkora could not start.', again: 'Load again',
    update: 'A new version of Velkora is ready.', load: 'Load',
  };
  // The site has a worker; the one file (no manifest) is offline as it is.
  const served = location.protocol.startsWith('http') && 'serviceWorker' in navigator &&
    !!document.querySelector('link[rel=manifest]');
  // What the page needs beyond WebAssembly, which every browser it supports
  // has: without it the page says the browser is too old, and starts nothing.
  const old = typeof window.FontFace !== 'function' || typeof window.PointerEvent !== 'function' ||
    !window.Intl || typeof Intl.NumberFormat.prototype.formatToParts !== 'function';
  let shown = false;
  let failed = false;
  let dropped = Promise.resolve();

  // This site's caches: named by build and scope (older builds: by build
  // alone). Other apps on the same origin keep theirs.
  const ours = (key, scope) => key.startsWith('velkora-') && (key.endsWith(' ' + scope) || /^velkora-[0-9a-f]{16}$/.test(key));
  async function drop() {
    const registration = await navigator.serviceWorker.getRegistration();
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

  function note(id, text, button, onClick, place) {
    const box = document.createElement('div');
    box.id = id;
    if (!german) box.lang = 'en';
    box.setAttribute('role', id === 'StartFailed' ? 'alert' : 'status');
    for (const line of text) box.appendChild(document.createElement('p')).textContent = line;
    const b = box.appendChild(document.createElement('button'));
    b.type = 'button';
    b.textContent = button;
    b.addEventListener('click', () => { b.disabled = true; onClick(); });
    place(box);
    return b;
  }

  // kind: damaged, nowasm, old or error.
  function fail(kind, detail) {
    if (failed || shown) return;
    failed = true;
    console.error('Velkora did not start:', detail);
    if (old && kind !== 'nowasm') kind = 'old';
    if (kind === 'damaged' && location.protocol === 'file:') kind = 'file';
    if (served) dropped = drop().catch(() => {});
    const show = () => {
      // A page cut short may have lost the form's place too.
      let place = document.getElementById('Velkora');
      if (!place) place = document.body.appendChild(document.createElement('main'));
      place.textContent = '';
      const lines = [texts.failed, texts[kind]];
      if (kind === 'old' || kind === 'nowasm') lines.push(texts.needs);
      note('StartFailed', lines, texts.again, async () => {
        await dropped;
        if (served && kind === 'damaged') await refresh();
        location.reload();
      }, (box) => place.appendChild(box)).focus();
    };
    if (document.body) show(); else addEventListener('DOMContentLoaded', show);
  }
  window.velkoraStartFailed = fail;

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

  document.addEventListener('velkora-shown', () => {
    shown = true;
    if (!served) return;
    // Installing fetches every file of the site again: not while the
    // program starts, and not before the form's first frame.
    requestAnimationFrame(() => setTimeout(async () => {
      const registration = await navigator.serviceWorker.register('sw.js');
      // A page open for long still learns of a new build.
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') registration.update().catch(() => {});
      });
      setInterval(() => registration.update().catch(() => {}), 3600 * 1000);
    }));
  }, { once: true });

  // A new worker took over: if its cache lacks this page's script, it holds
  // another build. (It takes over as it activates, before it has dropped
  // the caches before it.)
  if (served) navigator.serviceWorker.addEventListener('controllerchange', async () => {
    const worker = navigator.serviceWorker.controller;
    if (worker && worker.state !== 'activated')
      await new Promise((done) => worker.addEventListener('statechange', () => worker.state === 'activated' && done()));
    const script = document.querySelector('script[src]');
    if (failed || !script || document.getElementById('UpdateNote') || await caches.match(script.src)) return;
    note('UpdateNote', [texts.update], texts.load, () => location.reload(), (box) => document.body.appendChild(box));
  });
})();
