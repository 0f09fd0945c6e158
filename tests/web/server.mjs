// Serves the built page (build/web/) over HTTP, for the browser tests on 127.0.0.1 and, run as a
// program, for a phone on the same network:
//   node tests/web/server.mjs [--host 0.0.0.0] [--port 8080] [--root build/web]
import { createReadStream, promises as fs } from "node:fs";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const defaultRoot = path.resolve(here, "../../build/web");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Only the build folder's own files are served: the path is resolved and must stay inside it.
export function startServer({ root = defaultRoot, host = "127.0.0.1", port = 0 } = {}) {
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, "http://localhost");
      const name = decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname);
      const file = path.resolve(root, "." + name);
      if (!file.startsWith(root + path.sep)) throw new Error("outside the root");
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw new Error("not a file");
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache",
      });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const option = (name, fallback) => {
    const i = process.argv.indexOf(name);
    return i > 0 && process.argv[i + 1] ? process.argv[i + 1] : fallback;
  };
  const root = path.resolve(option("--root", defaultRoot));
  const host = option("--host", "127.0.0.1");
  const server = await startServer({ root, host, port: Number(option("--port", "8080")) });
  const { port } = server.address();
  console.log(`Serving ${root} on http://${host}:${port}/`);
  if (host === "0.0.0.0") {
    for (const addresses of Object.values(networkInterfaces())) {
      for (const a of addresses ?? []) {
        if (a.family === "IPv4" && !a.internal) console.log(`  on a phone on this network: http://${a.address}:${port}/`);
      }
    }
  }
}
