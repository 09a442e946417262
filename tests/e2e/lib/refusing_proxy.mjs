// A loopback HTTP proxy that answers every request with 403 and closes, so
// a game run with https_proxy and all_proxy pointing here sends nothing off
// the machine: HTTPS goes through it as CONNECT, which is refused.
// `requests` lists the request lines it saw ("CONNECT host:443 HTTP/1.1");
// `env` is the environment that sends a game's requests through it.
import net from 'node:net';

export async function startRefusingProxy() {
  const requests = [];
  const server = net.createServer((socket) => {
    let head = '';
    socket.on('data', (d) => {
      head += d.toString('latin1');
      if (!head.includes('\r\n\r\n')) return;
      requests.push(head.slice(0, head.indexOf('\r\n')));
      socket.end('HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
      socket.removeAllListeners('data');
    });
    socket.on('error', () => {});
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}`;
  return {
    url,
    requests,
    env: { https_proxy: url, HTTPS_PROXY: url, all_proxy: url, ALL_PROXY: url, no_proxy: '', NO_PROXY: '' },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
