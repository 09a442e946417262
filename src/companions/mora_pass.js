'use strict';
// The companion pass of each frame, the last update pass: the calm flag,
// the pop-ups due, then every companion updated (the mode chain, the
// standing update with its decisions and social beats, body separation, the
// squash spring, quirks and the beats after them), from the last to the
// first, so removals during the pass are safe. They are drawn afterwards, in
// the same order (drawMoras in mora_draw.js).

// Pop-ups due later: {at, t, x, y, life}.
const moraDue = [];

function popDueTexts(now) {
  for (let k = moraDue.length - 1; k >= 0; k--) {
    const d = moraDue[k];
    if (now < d.at) continue;
    moraDue.splice(k, 1);
    popText(d.t, d.x, d.y, d.life);
  }
}

// The companion the quirk kick goes to, and the kick itself (one callback
// for every companion, so none is made per frame).
let kickedMora = null;
const kickMora = (n) => {
  if (kickedMora) kickedMora.squashV += n;
};

// The update of a standing companion that is not riding.
function moraStand(p, i, now, dt) {
  const napping = moraNapping(p, now);
  if (napping) {
    p.walkT = null;
    p.follow = null;
    p.tag = null;
    p.accAct = null;
    p.propGoal = null;
    p.hopWind = 0;
    p.chatMate = null;
    p.chatUntil = 0;
    p.settleUntil = 0;
    p.sitMate = null;
  }
  if (moraHidden(p, now) && box) pinToBox(p);
  else if (!p.fly) easeOntoDeck(p, dt);
  if (!p.tag && p !== moraHeld && !napping) moraPointerPlay(p, now, dt);
  if (p.fly) return;
  moraBitStep(p, now, dt);
  if (p.fly) return;
  if (!p.tag && !napping) moraNotice(p, now, dt);
  moraFollowStep(p, now);
  moraTagStep(p, now, dt);
  moraChatStep(p, now);
  if (p.fly || moraOffEdge(p)) return;
  if (p.walkT !== null && !napping) moraWalk(p, i, now, dt);
  else if (now > p.nextT && !napping && !moraChatting(p, now) && !moraParked(p, now)) moraDecide(p, i, now, dt);
  moraFlairStep(p, now, dt);
  moraGlance(p, now, dt);
  moraShowAudience(p, now);
  moraCopyFace(p, now, dt);
  moraHeadTilt(p, now, dt);
  moraParkStep(p, now, dt);
  moraTotemTry(p, now, dt);
}

// Steps 1 to 16 for companion p at list index i; false when it was removed.
function moraUpdate(p, i, now, dt) {
  const sp = SPECIES[p.sp];
  if (!sp || !owned.includes(sp.id)) {
    removeMora(p);
    return false;
  }
  // A record made by hand may lack these: no walk, no speed.
  if (p.walkT === undefined) p.walkT = null;
  if (p.vx === undefined) p.vx = 0;
  if (p.vy === undefined) p.vy = 0;
  if (moraHidden(p, now) && box) pinToBox(p);
  if (p.propGoal && p.propGoal.kind === 'petCuddle' && !petDozing(now)) {
    p.propGoal = null;
    p.walkT = null;
  }
  moraFlairCancel(p, now);
  if (p === moraHeld) {
    p.fly = false;
    p.plat = null;
    p.web = 0;
    p.leap = false;
    p.leftDeck = null;
  } else if (lineHolds(p, now)) {
    moraSwing(p, i, now, dt);
  } else if (p.web) {
    moraLineEnd(p);
  } else if (p.fly) {
    moraFlight(p, now, dt);
  } else if (!(p.stackOn && moraRide(p, now, dt)) && !p.fly && moraSupport(p, now)) {
    moraStand(p, i, now, dt);
  }
  // A running accessory bit may have to end whatever the companion does now.
  if (p.accAct) moraBitEndCheck(p, now);
  if (!p.fly && !p.stackOn && p !== moraHeld && !moraNapping(p, now) && !moraOnLine(p, now)) {
    moraUnjam(p, moraSeparate(p, i, now, dt), now, dt);
  }
  moraSpring(p, dt);
  if (!moraNapping(p, now)) {
    kickedMora = p;
    legTick(sp, p.x, p.y, dt, p.walkT !== null, p.fly, kickMora, p);
    kickedMora = null;
  }
  moraAfterBeats(p, i, now, dt);
  return true;
}

// The beats after the spring, in order.
function moraAfterBeats(p, i, now, dt) {
  moraAuras(p, now, dt);
  moraPlayPet(p, now);
  moraPlayOthers(p, now);
  moraChatStart(p, now, dt);
  moraCopycat(p, now, dt);
  moraEcho(p, now, dt);
  moraActAudience(p, now, dt);
  moraMotes(p, now, dt);
}

// Called by the frame after the other update passes, the effect layers
// included: what a companion pushes onto them shows from this frame on.
function moraPass(now, dt) {
  moraQuiet = focusKind() === 'editor' || now - lastCurMove < QUIET_AFTER_MOVE_MS;
  popDueTexts(now);
  for (let i = moras.length - 1; i >= 0; i--) {
    const p = moras[i];
    if (p) moraUpdate(p, i, now, dt);
  }
}
