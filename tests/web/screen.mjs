// Reading a screenshot: the page's own image decoder turns the PNG into pixels, and the start
// screen's two mode buttons are found by their colours (HIDE blue, SEEK red), not by fixed places.

// RGBA pixels of a PNG, decoded in the page.
export async function decodePng(page, png) {
  const data = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let text = "";
    for (let i = 0; i < pixels.length; i += 8192) text += String.fromCharCode(...pixels.subarray(i, i + 8192));
    return { width: image.width, height: image.height, pixels: btoa(text) };
  }, png.toString("base64"));
  return { width: data.width, height: data.height, pixels: Buffer.from(data.pixels, "base64") };
}

const kinds = {
  blue: (r, g, b) => b > 180 && b > r + 80 && b > g + 20,
  red: (r, g, b) => r > 180 && r > g + 80 && r > b + 80,
  // The stick's knob: near-white grey.
  white: (r, g, b) => Math.min(r, g, b) > 200 && Math.max(r, g, b) - Math.min(r, g, b) < 16,
};

// The largest solid block of a colour at most `maxWidth` pixels wide: its pixel count, centre and
// size, from a coarse grid of 4x4 cells, each counted when most of its pixels are that colour.
export function findBlock(image, kind, { maxWidth = Infinity } = {}) {
  const test = kinds[kind];
  const cell = 4;
  const cols = Math.floor(image.width / cell);
  const rows = Math.floor(image.height / cell);
  const solid = new Uint8Array(cols * rows);
  for (let cy = 0; cy < rows; ++cy) {
    for (let cx = 0; cx < cols; ++cx) {
      let hits = 0;
      for (let y = 0; y < cell; ++y) {
        for (let x = 0; x < cell; ++x) {
          const i = ((cy * cell + y) * image.width + cx * cell + x) * 4;
          if (test(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) ++hits;
        }
      }
      solid[cy * cols + cx] = hits * 2 > cell * cell ? 1 : 0;
    }
  }
  // Flood fill each region; keep the biggest.
  const seen = new Uint8Array(cols * rows);
  let best = { cells: 0, x: 0, y: 0, width: 0, height: 0 };
  for (let start = 0; start < solid.length; ++start) {
    if (!solid[start] || seen[start]) continue;
    const stack = [start];
    seen[start] = 1;
    let cells = 0, sx = 0, sy = 0, minX = cols, maxX = 0, minY = rows, maxY = 0;
    while (stack.length) {
      const at = stack.pop();
      const x = at % cols;
      const y = (at - x) / cols;
      ++cells;
      sx += x;
      sy += y;
      minX = Math.min(minX, x); maxX = Math.max(maxX, x);
      minY = Math.min(minY, y); maxY = Math.max(maxY, y);
      for (const next of [at - 1, at + 1, at - cols, at + cols]) {
        if (next < 0 || next >= solid.length || seen[next] || !solid[next]) continue;
        if (Math.abs((next % cols) - x) > 1) continue;
        seen[next] = 1;
        stack.push(next);
      }
    }
    if (cells > best.cells && (maxX - minX + 1) * cell <= maxWidth) {
      best = {
        cells,
        x: (sx / cells + 0.5) * cell,
        y: (sy / cells + 0.5) * cell,
        width: (maxX - minX + 1) * cell,
        height: (maxY - minY + 1) * cell,
      };
    }
  }
  return best;
}
