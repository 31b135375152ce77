// run_dosbox_x.js: runs one session in DOSBox-X, headless under Node through the npm
// package "emulators", with no display or sound device.
//   node run_dosbox_x.js WORK_DIR CONF
// The files of WORK_DIR go in as drive C's folder; CONF is the DOSBox-X configuration,
// whose autoexec mounts that folder as C:, runs the session's commands and last shows
// the line END-OF-SESSION. When the screen has shown it, every file of the folder comes
// back into WORK_DIR (subfolders too). Exit status 0 when the session ran to its end, 1
// when it did not within 60 seconds or the emulator failed, 2 on a wrong command line,
// 3 when the emulator itself crashed (a WebAssembly RuntimeError inside it, which comes
// now and then on a loaded machine whatever the session runs; the message says which).
'use strict';
const fs = require('fs');
const path = require('path');

const SESSION_LIMIT_MS = 60000;
const POLL_MS = 50;
const END = 'END-OF-SESSION';

if (process.argv.length !== 4) {
  console.error('usage: node run_dosbox_x.js WORK_DIR CONF');
  process.exit(2);
}
const work = process.argv[2];

process.on('uncaughtException', (error) => {
  console.log(`DOSBox-X crashed: ${error.name}: ${error.message}`);
  process.exit(3);
});
const conf = fs.readFileSync(process.argv[3], 'utf8');

// The package is a bundle made for browsers too: it sets global.emulators, and finds its
// WebAssembly files through pathPrefix.
const entry = require.resolve('emulators');
require(entry);
const emulators = global.emulators;
emulators.pathPrefix = path.dirname(entry) + '/';

function inputs(dir, prefix) {
  const files = [];
  for (const name of fs.readdirSync(dir)) {
    const full = path.join(dir, name);
    if (fs.statSync(full).isDirectory()) files.push(...inputs(full, prefix + name + '/'));
    else files.push({ path: prefix + name, contents: new Uint8Array(fs.readFileSync(full)) });
  }
  return files;
}

// copyBack: the files of the emulator's folder NODE (a fsTree node) at PREFIX into DIR.
// The emulator's own folder .jsdos stays behind.
async function copyBack(ci, node, prefix, dir) {
  for (const child of node.nodes || []) {
    if (prefix === '' && child.name === '.jsdos') continue;
    const target = path.join(dir, child.name);
    if (child.nodes !== null) {
      fs.mkdirSync(target, { recursive: true });
      await copyBack(ci, child, prefix + child.name + '/', target);
    } else {
      fs.writeFileSync(target, await ci.fsReadFile(prefix + child.name));
    }
  }
}

(async () => {
  const ci = await emulators.dosboxXNode([
    ...inputs(work, ''),
    { dosboxConf: conf, jsdosConf: { version: emulators.version } },
  ]);
  let screen = '';
  ci.events().onStdout((text) => { screen += text; });
  // A crash that the package catches itself it reports as an error message and ends
  // the emulator: the same as one that reaches us.
  ci.events().onMessage((type, ...args) => {
    const text = args.join(' ');
    if (type === 'error' && text.includes('Backend crashed')) {
      fs.writeFileSync(path.join(work, 'dosbox-x.out'), screen);
      console.log(`DOSBox-X crashed: ${text}`);
      process.exit(3);
    }
  });
  const started = Date.now();
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
    if (screen.includes(END)) break;
    if (Date.now() - started > SESSION_LIMIT_MS) {
      fs.writeFileSync(path.join(work, 'dosbox-x.out'), screen);
      console.log(`FAIL: DOSBox-X did not end the session within ${SESSION_LIMIT_MS / 1000} seconds`);
      process.exit(1);
    }
  }
  await copyBack(ci, await ci.fsTree(), '', work);
  fs.writeFileSync(path.join(work, 'dosbox-x.out'), screen);
  process.exit(0);
})().catch((error) => {
  console.log(`FAIL: DOSBox-X: ${error}`);
  process.exit(1);
});
