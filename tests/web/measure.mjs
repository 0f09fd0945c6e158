// The browser build's figures, measured in headless Chromium on this machine (not a test):
// download size, time from navigation to the first frame of the start screen, frame times of a
// running match at 540x960 on Chromium's software WebGL, and memory.
//   node tests/web/measure.mjs        (after bash scripts/web.sh --build)
import { readFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { automation, openBrowser } from "./browser.mjs";
import { defaultRoot } from "./server.mjs";

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";

for (const name of ["index.wasm", "index.js", "index.data", "index.html"]) {
  const bytes = readFileSync(path.join(defaultRoot, name));
  console.log(`${name}: ${mb(bytes.length)}, ${mb(gzipSync(bytes, { level: 9 }).length)} gzip -9`);
}

const browser = await openBrowser();
try {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  // Every animation frame's work (the game's frame: update and the WebGL calls) and the interval
  // between frames, which also holds the drawing itself.
  await page.addInitScript(() => {
    window.frameWork = [];
    window.frameStarts = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      raf((time) => {
        const start = performance.now();
        callback(time);
        window.frameWork.push(performance.now() - start);
        window.frameStarts.push(start);
      });
    // The first frame on which the start screen shows, checked after every frame.
    const poll = () => {
      if (window.Module && Module.firstFrameTime !== undefined && window.startScreenAt === undefined) {
        const state = JSON.parse(Module.ccall("peekaboo_automation", "string", ["string"], ['{"cmd":"state"}']));
        if (state.scene === "Game" && state.screens && state.screens.start) window.startScreenAt = performance.now();
      }
      if (window.startScreenAt === undefined) raf(poll);
    };
    raf(poll);
  });
  const runs = [];
  for (let i = 0; i < 3; ++i) {
    await page.goto(browser.base + "?autoplay&seed=7");
    await page.waitForFunction(() => window.startScreenAt !== undefined, null, { timeout: 60000 });
    runs.push(await page.evaluate(() => ({ first: Module.firstFrameTime, start: window.startScreenAt })));
  }
  console.log(`navigation to first frame: ${runs.map((r) => r.first.toFixed(0)).join(", ")} ms`);
  console.log(`navigation to first start-screen frame: ${runs.map((r) => r.start.toFixed(0)).join(", ")} ms`);

  // Autoplay presses a mode and plays; sample 10 s of a running match.
  await page.waitForFunction(
    () => {
      const s = JSON.parse(Module.ccall("peekaboo_automation", "string", ["string"], ['{"cmd":"state"}']));
      return s.match && s.match.isPlaying && s.match.time > 2;
    },
    null,
    { timeout: 120000, polling: 200 },
  );
  await page.evaluate(() => {
    window.frameWork = [];
    window.frameStarts = [];
  });
  await page.waitForTimeout(10000);
  const sample = await page.evaluate(() => ({ work: window.frameWork, starts: window.frameStarts }));
  const intervals = sample.starts.slice(1).map((t, i) => t - sample.starts[i]);
  const state = await automation(page, { cmd: "state" });
  console.log(`running match (${state.match.mode}, level ${state.match.level}, playing ${state.match.isPlaying}), ${sample.work.length} frames in 10 s`);
  console.log(`  frame work median ${median(sample.work).toFixed(1)} ms, 95th ${[...sample.work].sort((a, b) => a - b)[Math.floor(sample.work.length * 0.95)].toFixed(1)} ms`);
  console.log(`  frame interval median ${median(intervals).toFixed(1)} ms`);
  const memory = await page.evaluate(() => ({
    wasm: Module.HEAP8.length,
    js: performance.memory ? performance.memory.usedJSHeapSize : 0,
  }));
  console.log(`memory: wasm heap ${mb(memory.wasm)}, JavaScript heap ${mb(memory.js)}`);
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  console.log(`canvas ${canvas.join("x")}`);
} finally {
  await browser.close();
}
