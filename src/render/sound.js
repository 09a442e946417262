'use strict';
// Sound effects. Placeholder until the synthesizer is in: every effect is
// silent.

const sfx = {
  munch() {}, pop() {}, boing() {}, heart() {}, giggle() {},
  shock() {}, angry() {}, drop() {}, reveal() {}, zzz() {},
};
