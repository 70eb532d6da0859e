// What every browser script shares: its settings from the environment, one printed line per step,
// a headless chromium with one page, and the exit code the C++ test reads (1 with the reason).
import puppeteer from 'puppeteer-core';

export const env = (name) => {
  const value = process.env[name];
  if (value === undefined) throw new Error(`${name} is not set`);
  return value;
};
export const step = (text) => console.log(`browser: ${text}`);
export const fail = (text) => { throw new Error(text); };

export const STEP_MS = 15000;

// Runs `script(page)` in a fresh browser (KAMPUS_CHROMIUM) and ends the process with its outcome.
export function runInBrowser(script) {
  const run = async () => {
    const browser = await puppeteer.launch({
      executablePath: env('KAMPUS_CHROMIUM'),
      headless: true,
      // Root in CI has no user namespaces for chromium's sandbox; the pages are our own, on loopback.
      args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run'],
      timeout: STEP_MS,
    });
    try {
      const page = await browser.newPage();
      page.setDefaultTimeout(STEP_MS);
      await page.setViewport({ width: 1100, height: 800 });
      await script(page, browser);
    } finally {
      await browser.close();
    }
  };
  run().then(
    () => { step('ok'); },
    (error) => { console.log(`browser: FAILED ${error.message}`); process.exit(1); },
  );
}
