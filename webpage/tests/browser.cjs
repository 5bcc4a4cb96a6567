// The browser build in Debian's Chromium, headless, as a phone: 390 x 844 CSS
// pixels at device scale 3, with touch. Driven by playwright-core.
//
//   node webpage/tests/browser.cjs check   URL      the page's checks (exit 1 on a failure)
//   node webpage/tests/browser.cjs figures URL N    page load to first frame, and N frames of the bot
//   node webpage/tests/browser.cjs shots   URL DIR  the README's pictures of the page
//
// URL is where scripts/web-serve.py serves build-webpage/. Every run starts with
// a fresh browser profile, so the page is a first visit.
"use strict";
// playwright-core comes from the folder scripts/web-test-deps.sh installs it
// in, through NODE_PATH.
const { chromium } = require("playwright-core");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const CACHE = "quimbly-v1";
const CACHED_FILES = ["index.html", "shell.js", "game.js", "game.wasm", "game.data", "manifest.webmanifest", "icon-192.png"];

async function openBrowser(device = PHONE) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "quimbly-chromium-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    ...device,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { context, close };
}

// Every console error and uncaught exception of the page, as text.
function watchErrors(page) {
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(`console: ${m.text()} ${JSON.stringify(m.location())}`); });
  page.on("pageerror", (e) => errors.push(`exception: ${e.message}`));
  return errors;
}

async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.quimbly && window.quimbly.firstFrameMs !== null, null, { timeout });
  return page.evaluate(() => window.quimbly.firstFrameMs);
}

// Share of pixels of a PNG that are not (nearly) black: a drawn frame has
// many, a canvas that never drew has none.
function litShare(png) {
  let at = 8, width = 0, height = 0, depth = 0, colour = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("ascii", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") { width = body.readUInt32BE(0); height = body.readUInt32BE(4); depth = body[8]; colour = body[9]; }
    if (type === "IDAT") idat.push(body);
    at += 12 + length;
  }
  if (depth !== 8 || (colour !== 2 && colour !== 6)) throw new Error(`unexpected PNG (depth ${depth}, colour ${colour})`);
  const channels = colour === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const previous = Buffer.alloc(stride), row = Buffer.alloc(stride);
  let lit = 0;
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; x++) if (row[x * channels] + row[x * channels + 1] + row[x * channels + 2] > 90) lit++;
    row.copy(previous);
  }
  return lit / (width * height);
}

// A finger on the screen, through the browser's own touch input (CSS pixels).
class Finger {
  constructor(session) { this.session = session; this.down = false; }
  async touch(x, y) {
    const type = this.down ? "touchMove" : "touchStart";
    this.down = true;
    await this.session.send("Input.dispatchTouchEvent", { type, touchPoints: [{ x, y, id: 1 }] });
  }
  async lift() {
    if (!this.down) return;
    this.down = false;
    await this.session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
}

const failures = [];
let passed = 0;
function expect(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) passed++;
  else failures.push(what);
}

async function check(url) {
  const { context, close } = await openBrowser();
  try {
    const page = context.pages()[0] || (await context.newPage());
    const errors = watchErrors(page);
    await page.goto(url);
    const shown = await firstFrame(page);
    expect(shown > 0, `first frame drawn ${Math.round(shown)} ms after the page started loading`);
    await page.waitForTimeout(500);
    const share = litShare(await page.screenshot());
    expect(share > 0.05, `the canvas shows the game (${(100 * share).toFixed(0)}% of the screen lit)`);
    expect(await page.evaluate(() => window.quimbly.storage()) === "indexeddb", "the profile is kept in IndexedDB");

    // A new player's page opens on the title screen, checked above; the
    // climb is checked on the main level opened directly (as --scene
    // MainLevel does, the run starts at once). The finger holds above
    // Quimbly and sweeps from side to side, so that he jumps and climbs what
    // has fallen.
    await page.goto(`${url}?scene=MainLevel`);
    await firstFrame(page);
    const finger = new Finger(await context.newCDPSession(page));
    let best = 0;
    const started = Date.now();
    for (let i = 0; Date.now() - started < 60000 && best < 3; i++) {
      const x = 195 + 150 * Math.sin(i / 6);
      await finger.touch(x, 300);
      await page.waitForTimeout(120);
      if (i % 40 === 39) { await finger.lift(); await page.waitForTimeout(150); }
      best = await page.evaluate(() => window.quimbly.profileInt("HighestReach"));
    }
    await finger.lift();
    expect(best > 0, `touches start a run and Quimbly climbs (best height ${best} m)`);

    // Coins in the wallet: the level's developer key "8" adds 500 to it, as
    // a run's banked coins are added, so that the reload has coins to keep.
    const coinsBefore = await page.evaluate(() => window.quimbly.profileInt("Coins"));
    await page.keyboard.press("8");
    await page.waitForTimeout(1500);
    const saves = await page.evaluate(() => window.quimbly.saves());
    expect(saves > 0, `the profile was saved to IndexedDB after its writes (${saves} saves)`);
    const before = await page.evaluate(() => ({ best: window.quimbly.profileInt("HighestReach"), coins: window.quimbly.profileInt("Coins") }));

    await page.reload();
    await firstFrame(page);
    const after = await page.evaluate(() => ({ best: window.quimbly.profileInt("HighestReach"), coins: window.quimbly.profileInt("Coins") }));
    expect(after.best === before.best && after.best > 0, `best height kept over a reload (${before.best} m, then ${after.best} m)`);
    expect(before.coins >= coinsBefore + 500, `the developer key banked 500 coins (${coinsBefore}, then ${before.coins})`);
    expect(after.coins === before.coins && after.coins > 0, `coins kept over a reload (${before.coins}, then ${after.coins})`);

    await page.evaluate(() => navigator.serviceWorker.ready);
    const cached = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      return (await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^\//, ""));
    }, CACHE);
    const missing = CACHED_FILES.filter((f) => !cached.includes(f));
    expect(missing.length === 0, `the service worker cached the page's files${missing.length ? " (missing: " + missing.join(", ") + ")" : ""}`);

    await context.setOffline(true);
    await page.reload();
    const offline = await firstFrame(page).catch(() => null);
    expect(offline !== null, "with the network gone, the page starts from the service worker's copy");
    await context.setOffline(false);

    // A hidden tab: the game stands still, and goes on when it is shown.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(200);
    const hiddenAt = await page.evaluate(() => window.quimbly.frames());
    await page.waitForTimeout(1000);
    const stillAt = await page.evaluate(() => window.quimbly.frames());
    await setHidden(false);
    await page.waitForTimeout(1000);
    const shownAt = await page.evaluate(() => window.quimbly.frames());
    expect(stillAt === hiddenAt && shownAt > stillAt,
           `a hidden tab stands still and goes on when shown (frames ${hiddenAt}, ${stillAt}, then ${shownAt})`);

    expect(errors.length === 0, `no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
  } finally {
    await close();
  }
}

// A desktop browser: the canvas stands 9:16 between bars, and the mouse,
// held down, plays as the finger does.
async function checkDesktop(url) {
  const { context, close } = await openBrowser({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    await firstFrame(page);
    const box = await page.locator("#canvas").boundingBox();
    expect(Math.abs(box.height - 800) < 2 && Math.abs(box.width - 450) < 2 && Math.abs(box.x + box.width / 2 - 640) < 2,
           `on a wide screen the canvas is 9:16 in the middle (${Math.round(box.width)} x ${Math.round(box.height)} at ${Math.round(box.x)})`);
    await page.goto(`${url}?scene=MainLevel`);
    await firstFrame(page);
    let best = 0;
    const started = Date.now();
    await page.mouse.move(640, 300);
    await page.mouse.down();
    for (let i = 0; Date.now() - started < 60000 && best < 3; i++) {
      await page.mouse.move(640 + 180 * Math.sin(i / 6), 300);
      await page.waitForTimeout(120);
      if (i % 40 === 39) { await page.mouse.up(); await page.waitForTimeout(150); await page.mouse.down(); }
      best = await page.evaluate(() => window.quimbly.profileInt("HighestReach"));
    }
    await page.mouse.up();
    expect(best > 0, `the mouse plays as a finger (best height ${best} m)`);
  } finally {
    await close();
  }
}

// A browser that keeps no storage for the page (as a private window may):
// the game plays all the same, with its profile in memory.
async function checkWithoutStorage(url) {
  const { context, close } = await openBrowser();
  try {
    await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { get: () => undefined }));
    const page = context.pages()[0] || (await context.newPage());
    const errors = watchErrors(page);
    const warnings = [];
    page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
    await page.goto(url);
    await firstFrame(page);
    await page.waitForTimeout(300);
    const storage = await page.evaluate(() => window.quimbly.storage());
    const said = warnings.some((w) => w.includes("profile lasts this visit only"));
    expect(storage === "memory" && said && errors.length === 0,
           `without IndexedDB the game plays with its profile in memory and says so (storage ${storage}, errors ${errors.length})`);
  } finally {
    await close();
  }
}

async function figures(url, frames) {
  const { context, close } = await openBrowser();
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    const first = await firstFrame(page);
    console.log(`page load to first frame: ${first.toFixed(0)} ms`);
    await page.goto(`${url}?bot&seed=3&frames=${frames}`);
    await firstFrame(page);
    const started = Date.now();
    await page.waitForFunction(() => window.quimbly.finished, null, { timeout: 600000, polling: 500 });
    const wall = (Date.now() - started) / 1000;
    const result = await page.evaluate(() => ({
      frames: window.quimbly.frames(), busy: window.quimbly.busyMs(), draw: window.quimbly.drawMs(),
      steps: window.quimbly.physicsSteps(), best: window.quimbly.profileInt("HighestReach") }));
    console.log(`browser bot frames: ${result.frames}`);
    console.log(`browser bot physics steps: ${result.steps}`);
    console.log(`browser bot best height: ${result.best}`);
    console.log(`browser frame: ${(result.busy / result.frames).toFixed(3)} ms`);
    console.log(`browser drawing a frame: ${(result.draw / result.frames).toFixed(3)} ms`);
    console.log(`browser update a physics step (frames less drawing, by steps): ${((result.busy - result.draw) / result.steps).toFixed(4)} ms`);
    console.log(`browser frames a second: ${(result.frames / wall).toFixed(1)}`);
  } finally {
    await close();
  }
}

async function shots(url, dir) {
  const { context, close } = await openBrowser();
  try {
    const page = context.pages()[0] || (await context.newPage());
    // The main level opened directly, as the check does: a new player's page
    // opens on the title screen, and PLAY would lead into the tutorial.
    await page.goto(`${url}?scene=MainLevel&bot&seed=3`);
    await firstFrame(page);
    // The bot climbs for a while: a run under way.
    await page.waitForFunction(() => window.quimbly.profileInt("HighestReach") >= 8, null, { timeout: 120000, polling: 250 });
    await page.screenshot({ path: path.join(dir, "web-run.png") });
    // Then a page where nobody plays: with seed 10 the run ends about ten
    // seconds in, and the continue screen counts down for about four more.
    await page.goto(`${url}?scene=MainLevel&seed=10`);
    await firstFrame(page);
    await page.waitForTimeout(12500);
    await page.screenshot({ path: path.join(dir, "web-continue-screen.png") });
  } finally {
    await close();
  }
}

async function main() {
  const [mode, url, extra] = process.argv.slice(2);
  if (mode === "check") {
    await check(url).catch((e) => expect(false, `the check ran to its end (${e.message.split("\n")[0]})`));
    await checkDesktop(url).catch((e) => expect(false, `the desktop check ran (${e.message.split("\n")[0]})`));
    await checkWithoutStorage(url).catch((e) => expect(false, `the check without storage ran (${e.message.split("\n")[0]})`));
    console.log(`browser: ${passed} passed, ${failures.length} failed`);
    return failures.length === 0 ? 0 : 1;
  }
  if (mode === "figures") {
    await figures(url, Number(extra || 1800));
    return 0;
  }
  if (mode === "shots") {
    await shots(url, extra || "docs");
    return 0;
  }
  console.error("usage: browser.cjs check|figures|shots URL [N|DIR]");
  return 2;
}

main().then((code) => process.exit(code), (e) => { console.error(e); process.exit(1); });
