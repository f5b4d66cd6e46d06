// A page whose web process crashes, as WebKitGTK's now and then does on its
// own, in WebKitGTK and in WPE: the next script of the page's fails as an
// EngineCrash, which names the browser's own word of it, and the crash is
// noted for tests/web/once-more-after-engine-crash.sh. The crash is an abort
// sent to the page's web process (JavaScriptCore takes a SIGSEGV sent from
// outside for one of its own and goes on).
// Usage: node --test tests/web/engine-crash.test.cjs   (SITE_URL, DISPLAY,
//   ARTIFACTS, WPE_LAUNCHER)
'use strict';
const { test } = require('node:test');
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { WebKit, EngineCrash, sleep } = require('./webkit.cjs');
const { Wpe } = require('./wpe.cjs');

// The processes below the one given, with their names.
function descendants(pid) {
  const table = execFileSync('ps', ['-e', '-o', 'pid=,ppid=,comm='], { encoding: 'utf8' }).trim().split('\n')
    .map((line) => line.trim().split(/\s+/)).map(([p, parent, name]) => ({ pid: Number(p), parent: Number(parent), name }));
  const below = [];
  for (let level = [pid]; level.length;) {
    const next = table.filter((p) => level.includes(p.parent));
    below.push(...next);
    level = next.map((p) => p.pid);
  }
  return below;
}

const engines = [
  { name: 'WebKitGTK', Engine: WebKit, driver: 'WebKitWebDriver', said: /WebProcess CRASHED/ },
  { name: 'WPE', Engine: Wpe, driver: 'WPEWebDriver', said: /web process terminated \(crashed\)/ },
];
for (const { name, Engine, driver: driverName, said } of engines) {
  test(`${name}: a crashed web process is told as such, and noted`, async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-crash-'));
    const noted = path.join(folder, 'crashes');
    process.env.VELKORA_ENGINE_CRASHES = noted;
    const engine = new Engine();
    try {
      const page = await engine.newPage({ viewport: { width: 600, height: 700 } });
      await page.goto(process.env.SITE_URL);
      await page.waitForSelector('#PaintBox1');
      assert.strictEqual(await page.evaluate(() => document.getElementById('Edit_cRe').value), '-0,3');
      const driver = Number(execFileSync('pgrep', ['-f', '--', `${driverName} --port=${page.driver.port}$`], { encoding: 'utf8' }).trim());
      const webProcesses = descendants(driver).filter((p) => /WebProces/.test(p.name));
      assert.ok(webProcesses.length > 0, `no web process below the driver ${driver}`);
      for (const p of webProcesses) process.kill(p.pid, 'SIGABRT');
      let failed;
      for (let i = 0; i < 50 && !failed; i++) {
        await page.evaluate(() => document.title).catch((e) => { failed = e; });
        await sleep(100);
      }
      assert.ok(failed instanceof EngineCrash, `after the crash: ${failed}`);
      assert.match(failed.message, said);
    } finally {
      await engine.close();
    }
    assert.match(fs.readFileSync(noted, 'utf8'), new RegExp(`^driver-\\d+-\\d+\\.log: .*${said.source}`, 'm'));
    fs.rmSync(folder, { recursive: true, force: true });
  });
}
