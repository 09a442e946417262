'use strict';
// The gold marker under the slime whose status card is open: a pulsing ring
// at its feet and a chevron bouncing over its head, drawn in the world.

// Scale, x and feet y of the card's subject, or null when it is not on show.
function cardSubject(now) {
  if (cardTarget === 'pet') {
    if (petHome || now < boxHide) return null;
    return { scale: blobSize().scale, x: petX, feet: petY - bob - hoverBob };
  }
  const p = cardTarget;
  if (!p || !moras.includes(p) || now < (p.hideUntil || 0)) return null;
  const sp = SPECIES[p.sp];
  const hover = sp && sp.mv === 'hover' && !p.fly ? 10 + 6 * Math.sin((now / 1000) * 2.2 + (p.ph || 0)) : 0;
  return { scale: moraScale(p), x: p.x, feet: p.y - hover };
}

function drawCardMarker(now) {
  if (!cardTarget) return;
  const s = cardSubject(now);
  if (!s || ![s.scale, s.x, s.feet].every(Number.isFinite)) return;
  const t = now / 1000;
  const r = SW * s.scale * 0.55 * (1 + 0.07 * Math.sin(t * 5));
  const ring = sprImg('ring', '#ffd75e');
  ctx.imageSmoothingEnabled = false;
  ctx.globalAlpha = 0.5 + 0.2 * Math.sin(t * 5);
  if (ring) ctx.drawImage(ring, Math.round(s.x - r), Math.round(s.feet - 0.22 * r), Math.ceil(2 * r), Math.ceil(0.44 * r));
  ctx.globalAlpha = 1;
  drawSpr(ctx, 'tri', s.x, s.feet - SH * s.scale - 12 - 5 * Math.abs(Math.sin(t * 4.5)), 2);
}
