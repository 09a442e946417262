'use strict';
// Constant tables of the catalogue: season windows (month from 0, both ends
// inclusive), rarity colours and names, personalities, the silhouette palette,
// the bestiary texts and the version text.

const SEASONS = {
  "halloween": [[9, 24], [10, 3]],
  "winter": [[11, 18], [0, 5]],
  "spring": [[3, 1], [3, 30]],
  "rainy": [[5, 15], [6, 15]]
};

const RARITY_COLOR = ["#a8845c", "#4a90c4", "#a86bd9", "#eec23f"];
const RARITY_NAME = ["COMMON", "RARE", "EPIC", "LEGEND"];

// pace: time between acts; spd: walking speed; follow: pointer following;
// sleep: time until sleep; startle: scare sensitivity; flee: walks away from the pointer.
const PSYCH = {
  "hyper": { pace: 0.55, spd: 1.35, follow: 1.2, sleep: 1.4, startle: 1.4 },
  "bouncy": { pace: 0.8, spd: 1.15, follow: 1, sleep: 1, startle: 1.1 },
  "calm": { pace: 1.7, spd: 0.7, follow: 0.8, sleep: 0.9, startle: 0.7 },
  "lazy": { pace: 2.2, spd: 0.6, follow: 0.5, sleep: 0.6, startle: 0.5 },
  "shy": { pace: 1.1, spd: 0.9, follow: 0.4, sleep: 1, startle: 0.5, flee: true },
  "bold": { pace: 0.8, spd: 1.1, follow: 1.6, sleep: 1.1, startle: 1.6 }
};

const SILH = {"o": "#2a2f35", "b": "#3a4048", "l": "#454c55", "s": "#31373f", "e": "#22262b", "w": "#22262b", "m": "#22262b", "k": "#22262b"};

const PSY_INFO = {
  "hyper": "ACTS 2X AS OFTEN",
  "bouncy": "HOPS AROUND",
  "calm": "SLOW AND STEADY",
  "lazy": "SLEEPS EARLY",
  "shy": "FLEES THE CURSOR",
  "bold": "SEEKS THE CURSOR"
};

const TRAIT_INFO = {
  "drip": "DRIPS WATER AS IT HOPS",
  "spark": "SPARKS WHEN EXCITED",
  "wisp": "LEAVES A GHOSTLY TRAIL",
  "glint": "GLITTERS AT RANDOM",
  "bubble": "BLOWS BUBBLES",
  "climb": "CLIMBS WINDOW EDGES",
  "chomp": "EATS FILES FOR GLIM",
  "web": "DANGLES FROM YOUR CURSOR",
  "gravity": "PULLS SNACKS CLOSER",
  "royal": "MORAS GATHER ROUND"
};

const MV_INFO = {
  "walk": "WADDLES ABOUT",
  "hover": "FLOATS OFF THE FLOOR",
  "blink": "TELEPORTS IN BURSTS",
  "scurry": "SCURRIES, MOUTH OPEN",
  "hop": "HOPS INSTEAD OF WALKING"
};

const SIG_INFO = {
  "pounce": "POUNCE - LEAPS AT CURSOR",
  "reentry": "REENTRY - METEOR SLAM",
  "zap": "ZAP - STATIC DISCHARGE",
  "eruption": "ERUPT - LAVA VENT",
  "voidpull": "VOID - INHALES PARTICLES",
  "song": "SONG - NOTES + HEARTS",
  "veil": "VEIL - AURORA CURTAIN",
  "webshot": "WEBSHOT - ZIPS UP A SILK LINE",
  "bubbleup": "BUBBLE - TOXIC POP",
  "firebreath": "BREATH - CONE OF FIRE",
  "beep": "BEEP - TRIPLE CHIRP",
  "singularity": "VOID - GRAVITY WELL",
  "phase": "PHASE - FADES OUT",
  "decree": "DECREE - ROYAL LEAP",
  "orbit": "ORBIT - CIRCLING STARS",
  "burst": "BURST - CANDY POP",
  "smokebomb": "SMOKE - VANISH + MOVE",
  "flare": "FLARE - BRIGHT PULSE",
  "shower": "SHOWER - GOLD FOUNTAIN",
  "rollout": "ROLL - TUMBLE + PIPS",
  "starburst": "BURST - RING OF STARS",
  "ribbit": "RIBBIT - BIG CROAK",
  "landslide": "SLAM - ROCKSLIDE IMPACT",
  "frenzy": "FRENZY - CHOMPING DASH",
  "umbral": "UMBRAL - MELTS TO SHADOW",
  "spectrum": "SPECTRUM - RAINBOW SPLIT",
  "jingle": "JINGLE - FESTIVE SHOWER"
};

const APP_VER = "0.3.1";
