// What the native shell adds to the page's window before any script runs.
interface GlimmoraBridge {
  invoke(cmd: string, args?: unknown): Promise<any>;
  listen(event: string, handler: (ev: { event: string; payload: any }) => unknown): Promise<unknown>;
}
interface Window {
  glimmoraBridge: GlimmoraBridge;
}
