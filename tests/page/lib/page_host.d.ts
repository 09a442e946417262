// What the native shell adds to the page's window before any script runs.
interface GlimmoraBridge {
  invoke(cmd: string, args?: unknown): Promise<any>;
  listen(event: string, handler: (ev: { event: string; payload: any }) => unknown): Promise<unknown>;
}
// What the presenter (the host's web process extension) adds to the app's own
// page: a function that puts rectangles of the world's pixels into the island
// windows (a record of nine numbers per island, then each one's pixels or
// null; answers the pixels put), and how many islands there may be.
interface GlimmoraPresent {
  (meta: Int32Array, ...pixels: (Uint8ClampedArray | null)[]): number;
  slots: number;
}
interface Window {
  glimmoraBridge: GlimmoraBridge;
  glimmoraPresent?: GlimmoraPresent;
}
