// Small PNG files for fixtures and pictures kept for a person to look at:
// opaque RGB, no compression tricks.
import zlib from 'node:zlib';

function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(td));
  return Buffer.concat([len, td, crc]);
}

// A PNG of w x h packed RGB rows (each led by its filter byte), deflated at
// `level`, as a Buffer.
function png(w, h, raw, level) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, { level })), chunk('IEND', Buffer.alloc(0))]);
}

// A w x h PNG of packed RGB pixels (rows top to bottom), as a Buffer.
export function rgbPng(w, h, rgb) {
  const raw = Buffer.alloc((w * 3 + 1) * h);
  for (let y = 0; y < h; y++) raw.set(rgb.subarray(y * w * 3, (y + 1) * w * 3), y * (w * 3 + 1) + 1);
  return png(w, h, raw, 1);
}

// A w x h PNG in vertical bands of the given [r, g, b] colours (one colour:
// a solid picture), as a Buffer.
export function bandsPng(w, h, colours) {
  const raw = Buffer.alloc((w * 3 + 1) * h);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) raw.set(colours[Math.floor(x * colours.length / w)], y * (w * 3 + 1) + 1 + x * 3);
  }
  return png(w, h, raw, zlib.constants.Z_DEFAULT_COMPRESSION);
}
