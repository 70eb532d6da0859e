// The browser build in Debian's headless chromium with software WebGL: loads play/ from kampus-api,
// waits until the client draws, opens "Menu Utama"'s login panel and takes a screenshot. With an
// account it also logs in through the page's fetch and takes a second one once the account is shown.
//   KAMPUS_CHROMIUM=/usr/bin/chromium node client-page.mjs http://127.0.0.1:PORT/play/ OUT.png [EMAIL PASSWORD LOGGED-IN.png]
import puppeteer from 'puppeteer-core';

const [url, screenshot, email, password, loggedInShot] = process.argv.slice(2);
const step = (text) => console.log(`browser: ${text}`);
const STEP_MS = 30000;

// SwiftShader gives a headless chromium without a GPU its WebGL 2.
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
// Root has no user namespaces for chromium's sandbox; the page is our own, on loopback.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

const run = async () => {
  const browser = await puppeteer.launch({ executablePath: process.env.KAMPUS_CHROMIUM || 'chromium', headless: true, args });
  try {
    const page = await browser.newPage();
    page.setDefaultTimeout(STEP_MS);
    const problems = [];
    // The client's own log lines reach the console too (its stderr as errors); only a page error,
    // or the module's abort, is a failure.
    page.on('pageerror', (e) => problems.push(e.message));
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.kampusStarted || window.kampusFailed);
    if (await page.evaluate(() => window.kampusFailed)) throw new Error(await page.evaluate(() => window.kampusFailed));
    step('client started');
    const webgl2 = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
    if (!webgl2) throw new Error('no WebGL 2 in this browser');
    // The menu's first frames: the scene loads at the end of the first one.
    await new Promise((resolve) => setTimeout(resolve, 3000));
    // "Login" is the first button of the welcome panel, in the middle of the canvas.
    await page.mouse.click(640, 293);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.screenshot({ path: screenshot });
    step(`screenshot ${screenshot}`);
    if (email) {
      // The fields and the panel's Login button, as laid out at 1280 x 720.
      await page.mouse.click(640, 273);
      await page.keyboard.type(email, { delay: 40 });
      await page.mouse.click(640, 329);
      await page.keyboard.type(password, { delay: 40 });
      const answered = page.waitForResponse((r) => r.url().endsWith('/play/api/getuserinfo.php'));
      await page.mouse.click(640, 427);
      const info = await answered;
      if (info.status() !== 200) throw new Error(`getuserinfo.php answered ${info.status()}`);
      step('logged in');
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await page.screenshot({ path: loggedInShot });
      step(`screenshot ${loggedInShot}`);
    }
    if (problems.length) throw new Error(`page errors: ${problems.join(' | ')}`);
  } finally {
    await browser.close();
  }
};
run().then(() => step('ok'), (error) => { console.log(`browser: FAILED ${error.message}`); process.exit(1); });
