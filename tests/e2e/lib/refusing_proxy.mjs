// A loopback HTTP proxy that records every CONNECT target and refuses it,
// so a game run with https_proxy and all_proxy pointing here sends nothing
// off the machine.
import net from 'node:net';

export async function startRefusingProxy() {
  const targets = [];
  const server = net.createServer((sock) => {
    let head = '';
    sock.on('data', (d) => {
      head += d.toString('latin1');
      if (!head.includes('\r\n\r\n')) return;
      const m = /^(\S+) (\S+)/.exec(head);
      if (m) targets.push(m[1] === 'CONNECT' ? m[2] : m[1] + ' ' + m[2]);
      sock.end('HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
    });
    sock.on('error', () => {});
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}`;
  return {
    targets,
    env: { https_proxy: url, HTTPS_PROXY: url, all_proxy: url, ALL_PROXY: url, no_proxy: '', NO_PROXY: '' },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
