// The page benchmark's peer: jsdom runs each page with its scripts, from construction to the
// load event, then closes the window. Usage: node jsdom_pages.js ROUNDS FILE...
// Prints one JSON line: the pages run, the seconds they took and the resident growth in KiB.
"use strict";
const fs = require("fs");
const path = require("path");
const { JSDOM, VirtualConsole } = require("jsdom");

const rounds = Number(process.argv[2]);
const pages = process.argv.slice(3).map((file) => ({
    html: fs.readFileSync(file, "utf8"),
    url: "http://localhost/" + path.basename(file),
}));
// Script errors and unimplemented calls (alert) are the page's business, not the output's.
const quiet = new VirtualConsole();

function runPage(page) {
    const dom = new JSDOM(page.html, { url: page.url, runScripts: "dangerously", virtualConsole: quiet });
    return new Promise((resolve) => {
        const done = () => {
            dom.window.close();
            resolve();
        };
        if (dom.window.document.readyState === "complete")
            done();
        else
            dom.window.addEventListener("load", done);
    });
}

async function runRounds(count) {
    for (let round = 0; round < count; ++round) {
        for (const page of pages)
            await runPage(page);
    }
}

(async () => {
    await runRounds(1);
    const rssBefore = process.memoryUsage().rss;
    const start = process.hrtime.bigint();
    await runRounds(rounds);
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    const rssGrowthKiB = (process.memoryUsage().rss - rssBefore) / 1024;
    console.log(JSON.stringify({ pages: rounds * pages.length, seconds, rssGrowthKiB }));
})();
