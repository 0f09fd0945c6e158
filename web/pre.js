// Runs before the game's program starts: the address's options become its command line, the data
// folder (/data) is loaded from the browser's IndexedDB, and the page gains the game's entry points.

// "?autoplay&seed=3" runs as "--autoplay --seed 3". Only these options are taken from an address.
Module.arguments = (function () {
  const query = new URLSearchParams(window.location.search);
  const args = [];
  if (query.has("autoplay")) args.push("--autoplay");
  if (query.has("automation")) args.push("--automation");
  const seed = query.get("seed");
  if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push("--seed", seed);
  const fixedDt = query.get("fixed-dt");
  if (fixedDt !== null && /^[0-9]*\.?[0-9]+$/.test(fixedDt)) args.push("--fixed-dt", fixedDt);
  return args;
})();

Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  // The program starts once the saved files are back in /data.
  addRunDependency("peekaboo-data");
  FS.syncfs(true, function (error) {
    if (error) console.error("The saved game could not be read from the browser's storage: " + error);
    removeRunDependency("peekaboo-data");
  });
});

// Writes of /data to IndexedDB, one after another; `last` settles with whether the latest one
// succeeded. The program starts one after every save.
Module.peekabooStorage = {
  last: Promise.resolve(true),
  sync: function () {
    this.last = this.last.then(function () {
      return new Promise(function (resolve) {
        FS.syncfs(false, function (error) {
          if (error) console.error("The game could not be saved in the browser's storage: " + error);
          resolve(!error);
        });
      });
    });
    return this.last;
  },
};

// The automation protocol (docs/automation.md): one command line in, a promise of its reply line
// out. A reply says "saved": true only once the save has reached IndexedDB.
Module.automation = function (line) {
  const reply = Module.ccall("peekaboo_automation", "string", ["string"], [String(line)]);
  return Module.peekabooStorage.last.then(function (stored) {
    if (stored) return reply;
    const parsed = JSON.parse(reply);
    if (parsed.saved !== true) return reply;
    parsed.saved = false;
    return JSON.stringify(parsed);
  });
};

// Called by the program once it has drawn its first frame.
Module.peekabooFirstFrame = function () {
  Module.firstFrameTime = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
};
