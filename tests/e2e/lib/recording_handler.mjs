// A recording default application for opening tests: a desktop entry in the
// run's private XDG data folder that handles web addresses and folders, made
// the default in its private mimeapps.list, whose program appends each call's
// arguments (as one JSON array per line) to a log.
import fs from 'node:fs';
import path from 'node:path';

// Only the run's own folders are searched for applications and defaults, so
// the machine's browsers and file managers never answer.
export function isolatedEnv(dirs) {
  const none = path.join(dirs.root, 'no-system-dirs');
  fs.mkdirSync(none, { recursive: true });
  // Only the MIME database is shared with the system (GTK needs it to load its
  // own images); no system application or setting is visible.
  const mime = path.join(none, 'mime');
  if (!fs.existsSync(mime) && fs.existsSync('/usr/share/mime')) fs.symlinkSync('/usr/share/mime', mime);
  return { XDG_DATA_DIRS: none, XDG_CONFIG_DIRS: none, XDG_CURRENT_DESKTOP: '' };
}

// Installs the handler; returns the path of its log.
export function installRecorder(dirs) {
  const log = path.join(dirs.root, 'opened.jsonl');
  const apps = path.join(dirs.XDG_DATA_HOME, 'applications');
  fs.mkdirSync(apps, { recursive: true });
  const program = path.join(dirs.root, 'record-open');
  fs.writeFileSync(program, `#!/usr/bin/env node\nrequire('fs').appendFileSync(${JSON.stringify(log)}, JSON.stringify(process.argv.slice(2)) + '\\n');\n`, { mode: 0o755 });
  fs.writeFileSync(path.join(apps, 'glimmora-test-recorder.desktop'),
    '[Desktop Entry]\nType=Application\nName=Recorder\n' +
    `Exec="${program}" %u\n` +
    'MimeType=x-scheme-handler/https;x-scheme-handler/http;inode/directory;\n');
  fs.writeFileSync(path.join(dirs.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\n' +
    'x-scheme-handler/https=glimmora-test-recorder.desktop\n' +
    'x-scheme-handler/http=glimmora-test-recorder.desktop\n' +
    'inode/directory=glimmora-test-recorder.desktop\n');
  return log;
}

// Each recorded call's arguments, or null before the first call.
export function recorded(log) {
  if (!fs.existsSync(log)) return null;
  const lines = fs.readFileSync(log, 'utf8').split('\n').filter(Boolean);
  return lines.length ? lines.map((l) => JSON.parse(l)) : null;
}
