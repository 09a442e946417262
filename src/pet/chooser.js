'use strict';
// The behaviour chooser and gaits of the main pet: what it does on its own
// while it stands, and the walks, hops and climb approaches it carries out.

// Placeholder until the behaviour chooser is in: no walk, hop or act is
// chosen or carried out, and the snack does not expire.
function chooserStep(now, dt) {}
