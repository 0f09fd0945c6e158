// Headless Chromium with a phone's touch screen, driven by Playwright, against the built page
// served on 127.0.0.1. The browser is the system's (PEEKABOO_CHROMIUM, else chromium on PATH).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

import { startServer } from "./server.mjs";

export function findChromium() {
  if (process.env.PEEKABOO_CHROMIUM) return process.env.PEEKABOO_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium found: install Debian's chromium or set PEEKABOO_CHROMIUM");
}

// The phone the tests play on: a 540x960 portrait screen with touch.
export const phone = { width: 540, height: 960 };

export async function openBrowser() {
  const userDataDir = mkdtempSync(path.join(tmpdir(), "peekaboo-chromium-"));
  const args = [
    "--disable-gpu",
    // No GPU here: WebGL 2 runs on SwiftShader, Chromium's software renderer.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // Frames keep coming in a page that is not in front (the lifecycle test hides one on purpose).
    "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling",
  ];
  // Chromium refuses to start as root inside its sandbox; the project's users are not root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport: phone,
    deviceScaleFactor: 1,
    hasTouch: true,
    isMobile: true,
  });
  const server = await startServer();
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    context,
    base,
    async close() {
      await context.close();
      await new Promise((resolve) => server.close(resolve));
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// Opens the game at `query` ("?automation") and waits for its first drawn frame.
export async function openGame(browser, query = "", { timeout = 60000 } = {}) {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  page.consoleLines = [];
  page.on("console", (message) => page.consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on("pageerror", (error) => page.consoleLines.push(`pageerror: ${error.message}`));
  await page.goto(browser.base + query);
  await page.waitForFunction(() => window.Module && Module.firstFrameTime !== undefined, null, { timeout });
  return page;
}

// One automation command; the reply as an object.
export async function automation(page, command) {
  const reply = await page.evaluate((line) => Module.automation(line), JSON.stringify(command));
  return JSON.parse(reply);
}
