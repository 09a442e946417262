'use strict';
// The doodad bitmaps: text rows (a shorter row leaves the rest of its line clear)
// and a palette from character to colour; any other character is transparent.

const SPR = {
  heart: {
    pal: {"#": "#ff8fb8"},
    rows: [
      ".##.##.",
      "#######",
      "#######",
      ".#####.",
      "..###..",
      "...#..."]
  },
  note: {
    pal: {"#": "#8fd4f0"},
    rows: [
      "...##..",
      "...#.#.",
      "...#..#",
      "...#...",
      "...#...",
      ".###...",
      "####...",
      ".##...."]
  },
  star: {
    pal: {"#": "#ffd75e"},
    rows: [
      "...#...",
      "...#...",
      "..###..",
      "#######",
      "..###..",
      "...#...",
      "...#..."]
  },
  star5: {
    pal: {"#": "#ffd75e"},
    rows: [
      "...#...",
      "..###..",
      "#######",
      ".#####.",
      "..###..",
      ".##.##.",
      "##...##"]
  },
  gem: {
    pal: {"#": "#8fe8c0", "o": "#2e5a44"},
    rows: [
      "..###..",
      ".#####.",
      "#o###o#",
      "#######",
      ".#####.",
      "..###.."]
  },
  bubble: {
    pal: {"#": "#a9d8f7"},
    rows: [
      "..###..",
      ".#...#.",
      "#.#...#",
      "#.....#",
      "#.....#",
      ".#...#.",
      "..###.."]
  },
  ring: {
    pal: {"#": "#e8dcc8"},
    rows: [
      "..####..",
      ".#....#.",
      "#......#",
      "#......#",
      ".#....#.",
      "..####.."]
  },
  ringv: {
    pal: {"#": "#8ad4f0"},
    rows: [
      "..####..",
      ".#....#.",
      "#......#",
      "#......#",
      "#......#",
      ".#....#.",
      "..####.."]
  },
  cross: {
    pal: {"#": "#e04f5f"},
    rows: [
      "#.....#",
      ".#...#.",
      "..#.#..",
      "...#...",
      "..#.#..",
      ".#...#.",
      "#.....#"]
  },
  gear: {
    pal: {"#": "#8a6b4a"},
    rows: [
      "..#..#",
      ".######",
      ".##..##",
      "###..###",
      ".##..##",
      ".######",
      "..#..#"]
  },
  barn: {
    pal: {"#": "#b05a3c"},
    rows: [
      "....#....",
      "..#####..",
      ".#######.",
      "#########",
      "##.....##",
      "##.#.#.##",
      "##..#..##",
      "##.#.#.##"]
  },
  house: {
    pal: {"#": "#8a6b4a"},
    rows: [
      "...#...",
      "..###..",
      ".#####.",
      "#######",
      ".#####.",
      ".##.##.",
      ".##.##."]
  },
  cookie: {
    pal: {"#": "#d9a05e", "o": "#5c4632"},
    rows: [
      "..###..",
      ".#o###.",
      "####o##",
      "#o#####",
      "###o#o#",
      ".#####.",
      "..###.."]
  },
  cake: {
    pal: {"c": "#e05a6e", "f": "#f0a0c0", "w": "#f5ead8"},
    rows: [
      "...c...",
      ".fffff.",
      "fffffff",
      "wwwwwww",
      "ccccccc",
      "wwwwwww"]
  },
  chili: {
    pal: {"#": "#e03a2a", "g": "#4fbd63"},
    rows: [
      ".....g.",
      "....gg.",
      "...###.",
      "..####.",
      ".####..",
      "####...",
      "##....."]
  },
  coffee: {
    pal: {"#": "#f3e6cd"},
    rows: [
      "..#..#...",
      ".#..#....",
      "#######..",
      "########.",
      "#######.#",
      ".#######.",
      "..#####.."]
  },
  file: {
    pal: {"#": "#f5f0e0", "h": "#a8a090"},
    rows: [
      "######h..",
      "######hh.",
      "######hhh",
      "#########",
      "#hhhhhh##",
      "#########",
      "#hhhhh###",
      "#########",
      "#hhhhhhh#"]
  },
  folder: {
    pal: {"#": "#e8c05a"},
    rows: [
      "####.....",
      "#########",
      "#########",
      "#########",
      "#########",
      "#########",
      ".#######."]
  },
  leg: {
    pal: {"#": "#3a3048"},
    rows: [
      "..#.#..",
      ".#...#.",
      "#.....#",
      "#.....#",
      ".#...#.",
      ".#...#.",
      "#.....#"]
  },
  egg: {
    pal: {"#": "#f4ead8", "o": "#d9a05b", "b": "#cbb090"},
    rows: [
      "..####..",
      ".######.",
      "########",
      "##o####o",
      "########",
      "o######o",
      "########",
      ".##bb##.",
      "..####.."]
  },
  eggc: {
    pal: {"o": "#5c4632", "W": "#fff6e8", "s": "#c9a06c", "k": "#8a6b4a"},
    rows: [
      "...ooo...",
      "..oWWWo..",
      ".oWWWkWo.",
      ".oWWkWWo.",
      "oWsWWkWWo",
      "oWWWkWWWo",
      "oWWWWkWWo",
      "oWWsWWWWo",
      ".oWWWWso.",
      "..ooooo.."]
  },
  capsule: {
    pal: {"o": "#5c4632", "W": "#fff6e8", "h": "#ffffff", "R": "#e05a6e"},
    rows: [
      "...ooooo...",
      "..oRRRRRo..",
      ".oRhRRRRRo.",
      "oRhRRRRRRRo",
      "ooooooooooo",
      "oWWWWWWWWWo",
      "oWWWWWWWWWo",
      ".oWWWWWWWo.",
      "..ooooooo.."]
  },
  flake: {
    pal: {"#": "#e8f4ff"},
    rows: [
      "#.#.#",
      ".###.",
      "##.##",
      ".###.",
      "#.#.#"]
  },
  ember: {
    pal: {"#": "#ff9a4a"},
    rows: [
      "..#..",
      ".##..",
      ".###.",
      "#####",
      ".###."]
  },
  mote: {
    pal: {"#": "#ffe9a8"},
    rows: [
      ".....",
      "..#..",
      ".###.",
      "..#..",
      "....."]
  },
  tri: {
    pal: {"#": "#ffd75e"},
    rows: [
      "#####",
      ".###.",
      "..#.."]
  },
  umbra: {
    pal: {"u": "#e05a6e", "h": "#8a6b4a", "t": "#ffd75e"},
    rows: [
      ".....t.....",
      "...uuuuu...",
      ".uuuuuuuuu.",
      "uuuuuuuuuuu",
      "uuuuuuuuuuu",
      "uu.u.h.u.uu",
      ".....h.....",
      ".....h.....",
      ".....h.h...",
      "......h...."]
  },
  blanket: {
    pal: {"#": "#f0a0c0", "w": "#fff6e8", "s": "#c9a06c"},
    rows: [
      "wwwwwwwwwww",
      "#s#s#s#s#s#",
      "###########",
      "#w###w###w#",
      "###########"]
  },
  ball: {
    pal: {"o": "#5c4632", "W": "#fff6e8", "R": "#e05a6e"},
    rows: [
      "...ooooo...",
      "..oRRRRRo..",
      ".oRRWRRRRo.",
      "oRRWWRRRRRo",
      "oRRRRRRRRRo",
      "oWWWWWWWWWo",
      "oRRRRRRRRRo",
      ".oRRRRRRRo.",
      "..oRRRRRo..",
      "...ooooo..."]
  },
  bowl: {
    pal: {"o": "#8a6b4a", "k": "#d9a05e", "W": "#5c4632", "f": "#eec23f", "K": "#b97f45", "h": "#f0d0d8"},
    rows: [
      ".....h...h",
      "......h...h",
      "....fKffKfKff",
      "oooffKfKfffKffKooo",
      "okkkkkkkkkkkkkkkko",
      ".okkWkkkkkkkkWkko",
      "..okkkkkkkkkkkko",
      "...oooooooooooo",
      "..oooooooooooooo"]
  },
  cushion: {
    pal: {"o": "#a8506e", "P": "#f0a0c0", "p": "#ffcee0", "b": "#d06088", "t": "#ffd75e"},
    rows: [
      "t.................t",
      ".ooooooooooooooooo",
      ".oppppppppppppppPo",
      ".oppPPPPPPPPPPPPPo",
      ".oPPPPPPPbPPPPPPPo",
      ".oPPPPPPPPPPPPPPbo",
      ".obPPPPPPPPPPPPbbo",
      ".ooooooooooooooooo",
      "t.................t"]
  },
  box: {
    pal: {"b": "#b0895a", "D": "#4a3828", "t": "#d8c49a"},
    rows: [
      "tttt..............tttt",
      ".tttbDDDDDDDDDDDDbttt",
      "..bbbbbbbbbbbbbbbbbb",
      "..bbbbbbbtttbbbbbbbb",
      "..bbbbbbbbtbbbbbbbbb",
      "..bbbbbbbbbbbbbbbbbb",
      "..bbbbbbbbbbbbbbbbbb",
      "..bbbbbbbbbbbbbbbbbb",
      "..DDDDDDDDDDDDDDDDDD"]
  },
  plant: {
    pal: {"g": "#4f9e4f", "s": "#3a7a3f", "p": "#b06a4a"},
    rows: [
      "......g.......",
      "....g.gs.g....",
      "...ggsgsggs...",
      "..gsggsgsgg...",
      ".ggs.gsg.sgg..",
      "..g..sgs..g...",
      "......s.......",
      "...pppppppp...",
      "...pppppppp...",
      "....pppppp....",
      "....pppppp...."]
  },
  music: {
    pal: {"w": "#c9a06c", "k": "#5c4632", "s": "#ffd75e", "o": "#8a6b4a"},
    rows: [
      "oooooooooooooooo",
      "owwwwwwwwwwwwwwo",
      "owkkkkwwwwswswwo",
      "owkkkkwwwwwwwwwo",
      "owwwwwwwwwwwwwwo",
      "okwkwkwkwkwkwkwo",
      "oooooooooooooooo",
      ".o............o."]
  },
  mirror: {
    pal: {"o": "#8a6b4a", "M": "#5c4632", "w": "#bfe8f4", "s": "#ffffff"},
    rows: [
      "......ooooo",
      "....oowwwwwoo",
      "...owwswwwwwwo",
      "..owwswwwwwwwwo",
      "..owswwwwwwwwwo",
      "..owwwwwwwwwwwo",
      "..owwwwwwwwwswo",
      "...owwwwwwwswo",
      "....oowwwwwoo",
      "......ooooo",
      "........M",
      "MMMMMMMMMMMMMMMMM"]
  },
  mat: {
    pal: {"o": "#4a7a5a", "P": "#7ac89a", "p": "#a8e8c0", "b": "#3a6a4a"},
    rows: [
      "....oooooooooooo",
      "...oppppppppppppo",
      "...oPPPPPPPPPPPPo",
      "..oppppppppppppppo",
      "..oPPPPPPPPPPPPPPo",
      ".oppppppppppppppppo",
      ".oPPPPPPPPPPPPPPPPo",
      "obbbbbbbbbbbbbbbbbbo",
      "oooooooooooooooooooo"]
  },
  jar: {
    pal: {"c": "#b0895a", "k": "#d8ecf4", "G": "#aee0f0", "b": "#d9a05b"},
    rows: [
      "....cccccccc....",
      "...cccccccccc...",
      "..kGGGGGGGGGGk..",
      ".kGbbGGGbbGGGGk.",
      "kGbbbbGbbbbGbbGk",
      "kGbbbbbbbbbbbbGk",
      "kGbbbbbbbbbbbbGk",
      ".kGbbbbbbbbbbGk.",
      "..kkkkkkkkkkkk.."]
  },
  crack1: {
    pal: {"c": "#8a6b4a"},
    rows: [
      "...c.c..",
      "....c.c.",
      "...c....",
      "........",
      "........"]
  },
  crack2: {
    pal: {"c": "#8a6b4a"},
    rows: [
      "...c.c..",
      "....c.c.",
      "...c..c.",
      "..c....c",
      ".c......",
      ".....c.."]
  },
  toys: {
    pal: {"o": "#5c4632", "R": "#e05a6e", "C": "#5ac8f0", "#": "#eec23f"},
    rows: [
      ".RR.CC#.",
      "RRRRCC##",
      ".RR.CC#.",
      "oooooooo"]
  }
};

// Wing poses: 0 raised, 1 middle, 2 downbeat; "m" main feather, "d" dark shaft and edge.
const WING_F = [
  ["......m......", "....mmm.....", "...mmmmm....", "..mmmmmmm...", ".mmmmmmmmm..", "mmmmmmmmmmm.", "mmmddmmmddmm", "mmmdmmmmdmmm"],
  ["............", "..m.........", ".mmm........", "mmmmmm......", "mmmmmmmm....", "mmmmmmmmmm..", "mmmddmmmddm.", "mmdmmmmmdmm."],
  ["............", "............", "............", "m...........", "mm..........", "mmm.........", "mmmmm.......", "mmmmmmmm...."]
];

// Pop-up glyphs that are drawn as a doodad instead of as text.
const BANG_SPR = {"✦": "star", "♪": "note", "♫": "note", "♥": "heart", "★": "star5", "💎": "gem"};
