// The browser build played in headless Chromium on a 540x960 touch screen, against the page served
// on 127.0.0.1: what a player on a phone's browser does, and what the page must keep.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { automation, openBrowser, openGame, phone } from "./browser.mjs";
import { decodePng, findBlock } from "./screen.mjs";

// Polls the game's state (without advancing it) until `ready(state)` holds.
async function waitForState(page, ready, { timeout = 30000, what = "the game" } = {}) {
  const end = Date.now() + timeout;
  let state;
  while (Date.now() < end) {
    state = await automation(page, { cmd: "state" });
    if (ready(state)) return state;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what} within ${timeout} ms; last state: ${JSON.stringify(state?.screens)}`);
}

// Waits until the match's clock runs: the countdown before it is over and the player can move.
async function waitForClockRunning(page) {
  const start = await waitForState(page, (s) => s.match.isPlaying, { what: "the match" });
  return waitForState(page, (s) => s.match.isPlaying && s.match.time < start.match.time - 0.1, {
    what: "the match's clock",
  });
}

// Screenshots are kept where PEEKABOO_WEB_SHOTS names a folder, to be looked at.
function keepShot(name, png) {
  if (process.env.PEEKABOO_WEB_SHOTS) writeFileSync(path.join(process.env.PEEKABOO_WEB_SHOTS, name), png);
}

// A touch held down and moved in steps, through the DevTools protocol as a touch screen sends it.
async function touchDrag(page, from, to, { steps = 10, holdMs = 300, whileHeld = async () => {} } = {}) {
  const session = await page.context().newCDPSession(page);
  const point = ([x, y]) => [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const at = [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(at) });
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(holdMs);
  await whileHeld();
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

async function setVisibility(page, visibility) {
  await page.evaluate((state) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => state });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => state === "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  }, visibility);
}

describe("the game in a phone's browser", () => {
  let browser;
  before(async () => {
    browser = await openBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  test("the start screen appears with its buttons, a touch on HIDE starts a match, and a touch drag moves the stick", async () => {
    const page = await openGame(browser, "?seed=3");
    await waitForState(page, (s) => s.scene === "Game" && s.screens.start, { what: "the start screen" });
    const webgl = await page.evaluate(() => {
      const gl = document.getElementById("canvas").getContext("webgl2");
      return gl ? gl.getParameter(gl.VERSION) : null;
    });
    assert.match(webgl ?? "", /WebGL 2/);
    // The canvas fills the portrait viewport at the device's pixel ratio.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().toJSON() };
    });
    assert.deepEqual([canvas.width, canvas.height], [phone.width, phone.height]);

    await page.waitForTimeout(500);
    const startPng = await page.screenshot();
    keepShot("start.png", startPng);
    const shot = await decodePng(page, startPng);
    const hide = findBlock(shot, "blue");
    const seek = findBlock(shot, "red");
    // Two big buttons side by side in the lower half, HIDE on the left.
    for (const [name, block] of [["HIDE", hide], ["SEEK", seek]]) {
      assert.ok(block.width > phone.width * 0.25 && block.height > phone.height * 0.06,
        `${name} button not found: ${JSON.stringify(block)}`);
      assert.ok(block.y > phone.height / 2, `${name} button is not in the lower half: ${JSON.stringify(block)}`);
    }
    assert.ok(hide.x < seek.x && Math.abs(hide.y - seek.y) < 20, `buttons misplaced: ${JSON.stringify({ hide, seek })}`);

    await page.touchscreen.tap(hide.x, hide.y);
    let state = await waitForState(page, (s) => s.screens.tutorial || s.screens.play, { what: "HIDE's effect" });
    assert.equal(state.match.mode, "Hide");
    // A new player's first match opens with the mode's short tutorial page.
    if (state.screens.tutorial) {
      assert.deepEqual((await automation(page, { cmd: "press", button: "letgo" })).ok, true);
    }
    // The stick's knob, a small light disc in the lower half of the play screen.
    await waitForState(page, (s) => s.match.isPlaying && s.screens.play, { what: "the match" });
    const findKnob = async () =>
      findBlock(await decodePng(page, await page.screenshot()), "white", { maxWidth: phone.width / 4 });
    const knob = await findKnob();
    assert.ok(knob.y > phone.height / 2 && knob.width > 20, `the stick's knob not found: ${JSON.stringify(knob)}`);
    // Pushed up, the knob follows the finger.
    let held;
    await touchDrag(page, [knob.x, knob.y], [knob.x, knob.y - 80], {
      whileHeld: async () => {
        held = await findKnob();
      },
    });
    assert.ok(held.y < knob.y - 30 && Math.abs(held.x - knob.x) < 20,
      `the knob did not follow the finger: ${JSON.stringify({ knob, held })}`);
    keepShot("match.png", await page.screenshot());
  });

  test("an autoplayed match is won", async () => {
    const page = await openGame(browser, "?automation&autoplay&seed=7");
    let state;
    for (let t = 0; t < 240; t += 10) {
      await automation(page, { cmd: "step", seconds: 10 });
      state = await automation(page, { cmd: "state" });
      if (state.screens.win || state.screens.lose) break;
    }
    assert.ok(state.screens.win, `no win after autoplay: ${JSON.stringify({ screens: state.screens, match: state.match })}`);
  });

  test("a save survives a page reload, and a save that did not reach the browser's storage is not reported as saved", async () => {
    let page = await openGame(browser, "?automation");
    await automation(page, { cmd: "step", seconds: 3 });
    assert.equal((await automation(page, { cmd: "profile", set: { coin: 4321 } })).ok, true);
    assert.equal((await automation(page, { cmd: "app", event: "pause" })).saved, true);
    await automation(page, { cmd: "app", event: "resume" });

    page = await openGame(browser, "?automation");
    await automation(page, { cmd: "step", seconds: 3 });
    const state = await automation(page, { cmd: "state" });
    assert.equal(state.texts["start.coin"], "4321");
    assert.equal((await automation(page, { cmd: "profile" })).profile.coin, 4321);

    // IndexedDB refusing the write: the pause saved the file but not the game.
    await page.evaluate(() => {
      Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error("quota exceeded")), 0);
    });
    assert.equal((await automation(page, { cmd: "profile", set: { coin: 99 } })).ok, true);
    assert.equal((await automation(page, { cmd: "app", event: "pause" })).saved, false);
  });

  test("a hidden page pauses the match and saves; visible again, it goes on", async () => {
    const page = await openGame(browser);
    await waitForState(page, (s) => s.scene === "Game" && s.screens.start, { what: "the start screen" });
    await automation(page, { cmd: "press", button: "hide" });
    const state = await waitForState(page, (s) => s.screens.tutorial || s.match.isPlaying, { what: "HIDE's effect" });
    if (state.screens.tutorial) await automation(page, { cmd: "press", button: "letgo" });
    await waitForClockRunning(page);

    // What a phone's browser says when its home button hides the page. Headless Chromium never
    // hides a page itself (it has no window to cover), so the page is told as the browser tells it.
    await setVisibility(page, "hidden");
    const hidden = await automation(page, { cmd: "state" });
    await page.waitForTimeout(1000);
    const later = await automation(page, { cmd: "state" });
    assert.equal(later.match.time, hidden.match.time, "the match went on while the page was hidden");
    // The page's pause already saved: a second pause finds nothing to save.
    assert.equal((await automation(page, { cmd: "app", event: "pause" })).saved, false);
    const stored = await page.evaluate(() => Module.peekabooStorage.last);
    assert.equal(stored, true);

    await setVisibility(page, "visible");
    await waitForState(page, (s) => s.match.isPlaying && s.match.time !== later.match.time, {
      what: "the match going on",
    });
  });
});
