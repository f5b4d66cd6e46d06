// A school's web server, as the hosting checks need it: the site from
// 127.0.0.1, under /CASE/ with that case's headers (a Content-Security-Policy
// whose reports it collects, frame-ancestors), the one file under /one/, and
// a learning platform's course page from 127.0.0.2 (/host?case=CASE&lift=PX
// [&sandbox=...]) that frames it.
// SITE_DIR (build-web/site) and SINGLE_FILE (build-web/velkora.html, its
// policy in velkora.html.csp beside it) say what it serves.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const root = path.join(__dirname, '../..');
const siteDir = process.env.SITE_DIR || path.join(root, 'build-web/site');
const singleFile = process.env.SINGLE_FILE || path.join(root, 'build-web/velkora.html');

// What a school's server may send: the strictest policy the site runs
// under, and policies that keep it from starting.
const strict = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
  "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; object-src 'none'; " +
  "base-uri 'none'; require-trusted-types-for 'script'";
let port, hostOrigin;
const policies = () => ({
  open: null,
  strict,
  framed: `${strict}; frame-ancestors ${hostOrigin}`,
  // The one file's own policy, as the build printed it.
  one: `${fs.readFileSync(singleFile + '.csp', 'utf8').trim()}; require-trusted-types-for 'script'`,
  nowasm: "default-src 'self'; script-src 'self'",
  noscript: "default-src 'self'; script-src 'none'",
});
const siteUrl = (name) => `http://127.0.0.1:${port}/${name}/`;
const reports = [];
const reportsOf = (name) => reports.filter((r) => r.case === name).map((r) => r.body);

const types = { html: 'text/html; charset=utf-8', js: 'text/javascript', wasm: 'application/wasm', css: 'text/css',
  svg: 'image/svg+xml', png: 'image/png', webmanifest: 'application/manifest+json', txt: 'text/plain; charset=utf-8' };

// The host page: a field, the frame a little below the fold, a field.
function hostPage(query) {
  const sandbox = query.get('sandbox') !== null ? ` sandbox="${query.get('sandbox')}"` : '';
  const lift = Number(query.get('lift'));
  return `<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>Kurs</title>
<link rel="icon" href="data:,"></head>
<body style="margin: 8px"><input id="before" autofocus><div style="height: ${lift}px"></div>
<iframe id="frame" src="${siteUrl(query.get('case'))}"${sandbox} title="Velkora"
 style="display: block; width: 100%; height: 680px; border: 1px solid #888"></iframe>
<input id="after"><div style="height: 1200px"></div></body></html>`;
}

function serve(request, response) {
  const url = new URL(request.url, 'http://x');
  const [, name, ...rest] = url.pathname.split('/');
  if (name === 'report') {
    let body = '';
    request.on('data', (d) => { body += d; });
    request.on('end', () => { reports.push({ case: rest[0], body }); response.writeHead(204).end(); });
    return;
  }
  if (name === 'host') {
    response.writeHead(200, { 'Content-Type': types.html, 'Cache-Control': 'no-store' }).end(hostPage(url.searchParams));
    return;
  }
  const policy = policies()[name];
  if (policy === undefined) return response.writeHead(404).end();
  const file = name === 'one' ? singleFile : path.join(siteDir, path.normalize(rest.join('/') || 'index.html'));
  fs.readFile(file, (e, data) => {
    if (e) return response.writeHead(404).end();
    const headers = { 'Content-Type': types[path.extname(file).slice(1)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' };
    if (policy) headers['Content-Security-Policy'] = `${policy}; report-uri /report/${name}`;
    response.writeHead(200, headers).end(data);
  });
}

let servers = [];

// Listens on a free port of 127.0.0.1 and the same of 127.0.0.2.
async function start() {
  const listen = (host, p) => new Promise((done, fail) => {
    const s = http.createServer(serve);
    s.on('error', fail);
    s.listen(p, host, () => done(s));
  });
  servers.push(await listen('127.0.0.1', 0));
  port = servers[0].address().port;
  servers.push(await listen('127.0.0.2', port));
  hostOrigin = `http://127.0.0.2:${port}`;
  return { port, hostOrigin };
}

function stop() {
  for (const s of servers) s.close();
  servers = [];
}

module.exports = { start, stop, siteUrl, reportsOf, strict };

if (require.main === module) start().then(({ port: p }) => console.log(`http://127.0.0.1:${p}/CASE/, host http://127.0.0.2:${p}/host?case=framed&lift=0`));
