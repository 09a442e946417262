// The real page's script context, reached through WebKitGTK's remote
// inspector: the game started with WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:PORT
// lists its pages over HTTP; the page of the app's own index.html is opened
// over a WebSocket and spoken to through the inspector protocol's Target
// domain. For the benches that read the page's own figures.
import path from 'node:path';
import { createRequire } from 'node:module';
import { repo } from '../tests/e2e/lib/xsession.mjs';

const WebSocket = createRequire(path.join(repo, 'package.json'))('ws');

// A port for the inspector's HTTP server, away from the other benches'.
export const inspectorPort = () => 9300 + Math.floor(Math.random() * 500);

// The environment that makes the game serve its inspector on `port`.
export const inspectorEnv = (port) => ({ WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}` });

// Opens the page of the app's index.html; answers { evaluate(expr),
// send(method, params), close() }. evaluate answers the expression's value
// (returned by value), and throws with the page's message when the
// expression threw; send sends any inspector command and answers its reply.
// `onEvent(method, params)` hears the page's inspector events (those of
// the domains a command enabled).
export async function openPage(port, onEvent = () => {}) {
  const list = await (await fetch(`http://127.0.0.1:${port}/`)).text();
  const sockets = [...list.matchAll(/socket\/(\d+)\/(\d+)\/WebPage/g)].map((m) => m[0]);
  const urls = [...list.matchAll(/class="targeturl">([^<]*)</g)].map((m) => m[1]);
  const k = urls.findIndex((u) => u.endsWith('/index.html'));
  if (k < 0 || !sockets[k]) throw new Error('the inspector lists no page of index.html');
  const ws = new WebSocket(`ws://127.0.0.1:${port}/${sockets[k]}`);
  let outerId = 0;
  let innerId = 0;
  let target = null;
  const waiting = new Map();
  let targetSeen;
  const targetReady = new Promise((r) => { targetSeen = r; });
  ws.on('message', (data) => {
    const m = JSON.parse(data.toString());
    if (m.method === 'Target.targetCreated') {
      if (!target) {
        target = m.params.targetInfo.targetId;
        targetSeen();
      }
    } else if (m.method === 'Target.dispatchMessageFromTarget') {
      const reply = JSON.parse(m.params.message);
      if (reply.id && waiting.has(reply.id)) {
        waiting.get(reply.id)(reply);
        waiting.delete(reply.id);
      } else if (reply.method) {
        onEvent(reply.method, reply.params);
      }
    }
  });
  await new Promise((resolve, reject) => {
    ws.on('open', resolve);
    ws.on('error', reject);
  });
  await Promise.race([targetReady, new Promise((_, reject) => setTimeout(() => reject(new Error('no inspector target')), 10000))]);
  const send = (method, params) => {
    const message = { id: ++innerId, method, params };
    ws.send(JSON.stringify({
      id: ++outerId, method: 'Target.sendMessageToTarget', params: { targetId: target, message: JSON.stringify(message) },
    }));
    return new Promise((r) => waiting.set(message.id, r));
  };
  return {
    send,
    async evaluate(expression) {
      const reply = await send('Runtime.evaluate', { expression, returnByValue: true });
      const r = reply.result || {};
      if (reply.error) throw new Error(reply.error.message);
      if (r.wasThrown) throw new Error(`the page threw: ${r.result && r.result.description}`);
      return r.result ? r.result.value : undefined;
    },
    close() {
      ws.close();
    },
  };
}
