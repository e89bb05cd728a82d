// Debian's chromium, headless, through playwright-core: never a browser of
// playwright's own.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync, spawn} from 'node:child_process';
import assert from 'node:assert/strict';
import {after, before} from 'node:test';
import {chromium} from 'playwright-core';

// A fresh profile each time (playwright passes it as --user-data-dir).
export async function abreNavegador(viewport = {width: 1300, height: 1040}) {
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_navegador_'));
  const contexto = await chromium.launchPersistentContext(perfil, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
  const cierra = async () => {
    await contexto.close().catch(() => {});
    fs.rmSync(perfil, {recursive: true, force: true});
  };
  return {contexto, cierra};
}

// How long the program may take to open its door and show its main window.
const PLAZO_PROGRAMA = 30000;

// What a browser test of the program starts from: its build folder and
// program from the command line (a usage line and exit 2 without them),
// the screenshots' folder, and one browser for all its tests. The folders
// and children the tests push are ended after the last test, with the
// browser.
export function pruebaNavegador(guion, uso = '<path of zovedadoz>') {
  const [carpetaBuild, binario] = process.argv.slice(2).map((a) => path.resolve(a));
  if (!carpetaBuild || !binario) {
    console.error(`usage: node ${guion} <build folder> ${uso}`);
    process.exit(2);
  }
  const capturas = path.join(carpetaBuild, 'capturas');
  fs.mkdirSync(capturas, {recursive: true});
  let navegador;
  const prueba = {
    carpetaBuild, binario, capturas, carpetas: [], hijos: [],
    nuevaPagina: () => navegador.contexto.newPage(),
    // A statement on one of the installation's files, which use the
    // server's collation.
    sql: (fichero, orden) =>
      execFileSync('sqlite3', ['-cmd', '.timeout 5000', '-cmd',
                               `.load ${path.join(carpetaBuild, 'zovcolacion')}`, fichero, orden],
                   {encoding: 'utf8', timeout: 30000}),
  };
  // The program on `carpeta`'s installation (with `argumentos` more) and a
  // page (at `tamano`, if given) on its door's main window, for the length
  // of `prueba(pagina, fin)`, `fin` telling how the program ended: its exit
  // code, or the signal that ended it. Its output is added to a failure;
  // `senal` ends it after.
  prueba.conPrograma = async (carpeta, prueba_, {argumentos = [], tamano, senal = 'SIGTERM'} = {}) => {
    const programa = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0', ...argumentos],
                           {stdio: ['ignore', 'pipe', 'pipe']});
    prueba.hijos.push(programa);
    let salida = '';
    programa.stdout.setEncoding('utf8').on('data', (t) => { salida += t; });
    programa.stderr.setEncoding('utf8').on('data', (t) => { salida += t; });
    const fin = new Promise((resolver) => programa.once('exit', (codigo, senal_) =>
      resolver(codigo === null ? senal_ : codigo)));
    const pagina = await prueba.nuevaPagina();
    pagina.on('pageerror', (e) => console.log('page error:', e.message));
    if (tamano) await pagina.setViewportSize(tamano);
    try {
      const inicio = Date.now();
      let m;
      while (!(m = /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(salida))) {
        assert.ok(Date.now() - inicio < PLAZO_PROGRAMA, `no door in:\n${salida}`);
        await new Promise((r) => setTimeout(r, 100));
      }
      await pagina.goto(m[1]);
      await pagina.locator('[data-forma="FrmVentasTactilSuper" i][data-control="BtFamilia"]').first()
        .waitFor({state: 'visible', timeout: PLAZO_PROGRAMA});
      await prueba_(pagina, fin);
    } catch (error) {
      if (error instanceof Error) error.message += `\n--- the program's output ---\n${salida}`;
      throw error;
    } finally {
      await pagina.close();
      programa.kill(senal);
    }
  };
  before(async () => {
    navegador = await abreNavegador();
  });
  after(async () => {
    if (navegador) await navegador.cierra();
    for (const h of prueba.hijos) {
      if (h.exitCode === null && h.signalCode === null) h.kill('SIGKILL');
    }
    for (const c of prueba.carpetas) fs.rmSync(c, {recursive: true, force: true});
  });
  return prueba;
}

// The value of `promesa`, or `vencido` once `plazo` ms pass first. The
// timer is cleared either way: a timer left behind keeps node running
// until it fires, long after the last test.
export async function antesDe(promesa, plazo, vencido) {
  let reloj;
  const limite = new Promise((resolver) => { reloj = setTimeout(resolver, plazo, vencido); });
  try {
    return await Promise.race([promesa, limite]);
  } finally {
    clearTimeout(reloj);
  }
}

// A control of a form on the page, by the names the door gives it (form
// names compare without regard to case, as the program's do).
export function control(pagina, forma, nombre, indice) {
  const porIndice = indice === undefined ? '' : `[data-indice="${indice}"]`;
  return pagina.locator(`[data-forma="${forma}" i][data-control="${nombre}"]${porIndice}`);
}

// A form while it shows on the page.
export function visible(pagina, nombre) {
  return pagina.locator(`.forma[data-forma="${nombre}" i]:not([hidden])`);
}

// Keys typed into the sales screen's code box through the door, as its
// page sends them.
export async function teclea(pagina, texto) {
  const estado = await pagina.evaluate(async (t) => {
    const r = await fetch('/api/events', {
      method: 'POST', headers: {'Content-Type': 'application/json'},
      body: JSON.stringify([{form: 'FrmVentasTactilSuper', control: 'TxtCodigo', event: 'keys',
                             text: t}]),
    });
    return r.status;
  }, texto);
  assert.equal(estado, 200);
}

// Resolves once the program's output, gathered in `visto.salida`, matches
// `re`; fails after `plazo` ms or when the program ends first.
export function espera(proceso, visto, re, plazo = 30000) {
  return new Promise((resolver, rechazar) => {
    const reloj = setTimeout(() => rechazar(new Error(`no ${re} in:\n${visto.salida}`)), plazo);
    const mira = () => {
      const m = re.exec(visto.salida);
      if (m) {
        clearTimeout(reloj);
        proceso.stdout.off('data', mira);
        resolver(m);
      } else if (proceso.exitCode !== null) {
        clearTimeout(reloj);
        rechazar(new Error(`the program ended:\n${visto.salida}`));
      }
    };
    proceso.stdout.on('data', mira);
    mira();
  });
}
