// The page follows the program by its changes: zovmuestra shows the main
// window with the demo's open table, headless chromium uses it as a person
// would for 200 events (codes typed, scroll keys, family keys), and then
// the state the page holds, and what it draws, must be those of the whole
// state read afresh.
//   node tests/navegador/cambios.mjs <build folder> <path of zovmuestra>
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test, {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {abreNavegador, control} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const [carpetaBuild, binario] = process.argv.slice(2).map((a) => path.resolve(a));
if (!carpetaBuild || !binario) {
  console.error('usage: node cambios.mjs <build folder> <path of zovmuestra>');
  process.exit(2);
}
const carpetaDb = path.join(aqui, '..', '..', 'db');
const PLAZO = 30000;
const EVENTOS = 200;

let navegador;
let carpeta;
let hijo;
let salida = '';
before(async () => {
  navegador = await abreNavegador();
  carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_cambios_inst_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'), ['--db', carpetaDb, '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
});
after(async () => {
  if (navegador) await navegador.cierra();
  if (hijo && hijo.exitCode === null && hijo.signalCode === null) hijo.kill('SIGKILL');
  if (carpeta) fs.rmSync(carpeta, {recursive: true, force: true});
});

// The program's page address, once it printed it and showed its window.
function arranca() {
  hijo = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0', '--principal'],
               {stdio: ['ignore', 'pipe', 'pipe']});
  hijo.stderr.setEncoding('utf8').on('data', (t) => { salida += t; });
  return new Promise((resolver, rechazar) => {
    const plazo = setTimeout(() => rechazar(new Error('no window shown:\n' + salida)), PLAZO);
    hijo.stdout.setEncoding('utf8').on('data', (t) => {
      salida += t;
      const m = /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(salida);
      if (m && /^Ventana FrmVentasTactilSuper$/m.test(salida)) {
        clearTimeout(plazo);
        resolver(m[1]);
      }
    });
    hijo.on('exit', (codigo) => {
      clearTimeout(plazo);
      rechazar(new Error(`the program ended (${codigo}):\n${salida}`));
    });
  });
}

// What the page draws, as plain data: each control's element (place,
// classes, text or value) and each grid cell (text, colours, weight).
function resumenDibujo() {
  const escritorio = document.getElementById('escritorio');
  const lista = [];
  for (const el of escritorio.querySelectorAll('.forma')) {
    lista.push(['forma', el.dataset.forma, el.hidden, [...el.classList].sort().join(' '),
                el.style.left, el.style.top, el.style.width, el.style.height]);
  }
  for (const el of escritorio.querySelectorAll('[data-control]')) {
    const entrada = el.tagName === 'INPUT' || el.tagName === 'TEXTAREA';
    const fila = [el.dataset.forma, el.dataset.control, el.dataset.indice, el.tagName,
                  [...el.classList].sort().join(' '), el.style.left, el.style.top,
                  el.style.width, el.style.height, el.style.backgroundColor, el.style.color,
                  entrada ? el.value : el.classList.contains('rejilla') ? '' : el.textContent,
                  el.parentElement.closest('[data-control]')?.dataset.control ?? null];
    if (el.classList.contains('rejilla')) {
      for (const tr of el.querySelectorAll('tr')) {
        fila.push([tr.dataset.fila, tr.style.height, [...tr.children].map((td) => [
          td.dataset.columna, td.textContent, td.style.backgroundColor, td.style.color,
          td.style.fontWeight, td.style.textDecoration, td.style.textAlign,
          [...td.classList].sort().join(' ')])]);
      }
    }
    lista.push(fila);
  }
  // Forms drawn at other times lie in another order on the desktop.
  return lista.map((f) => JSON.stringify(f)).sort();
}

test('after 200 events the page holds and draws the whole state the program has', async () => {
  const direccion = await arranca();
  const pagina = await navegador.contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e.message));
  let eventos = 0;
  pagina.on('request', (r) => {
    if (r.url().includes('/api/events')) eventos += JSON.parse(r.postData() || '[]').length;
  });
  try {
    await pagina.goto(direccion);
    const rejilla = control(pagina, 'FrmVentasTactilSuper', 'Prueba');
    await rejilla.locator('td', {hasText: 'Agua'}).waitFor({state: 'visible', timeout: PLAZO});
    const familia = (texto) => pagina.locator(
      '[data-forma="FrmVentasTactilSuper"][data-control="BtFamilia"]:not(.oculto)',
      {hasText: new RegExp(`^${texto}$`)});
    const codigo = control(pagina, 'FrmVentasTactilSuper', 'TxtCodigo');
    let lineas = 0;
    for (let vuelta = 0; eventos < EVENTOS; ++vuelta) {
      switch (vuelta % 4) {
        case 0:
        case 2: {
          // A code typed and Enter: one more line, the mark on it.
          await codigo.click();
          await pagina.keyboard.type(vuelta % 8 === 0 ? '302' : '102', {delay: 10});
          await pagina.keyboard.press('Enter');
          ++lineas;
          break;
        }
        case 1:
          await control(pagina, 'FrmVentasTactilSuper', vuelta % 8 === 1 ? 'cmdArriba' : 'CmdAbajo')
            .click();
          break;
        default:
          await familia('Bodega').click();
          await familia('Anterior').waitFor({state: 'visible', timeout: PLAZO});
          await familia('Anterior').click();
          await familia('Entrantes').waitFor({state: 'visible', timeout: PLAZO});
      }
    }
    assert.ok(lineas > 10, 'the table grew');
    // Once the page holds the version a fresh read gives, the two agree.
    let igual = null;
    for (let intento = 0; intento < 100 && !igual; ++intento) {
      const entero = await (await fetch(new URL('/api/forms', direccion))).json();
      const pagina1 = await pagina.evaluate(
        (resumir) => ({modelo: window.zovModelo(), dibujo: (0, eval)(resumir)()}),
        `(${resumenDibujo.toString()})`);
      if (pagina1.modelo.version === entero.version) igual = {entero, pagina1};
      else await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(igual, 'the page reached the program\'s version');
    assert.deepEqual(igual.pagina1.modelo.forms, igual.entero.forms);
    const cuenta = await pagina.evaluate(() => window.zovCuenta());
    assert.ok(cuenta.cambios >= 20, `the page followed by changes: ${JSON.stringify(cuenta)}`);
    assert.ok(cuenta.enteros <= 3, `whole states only to start: ${JSON.stringify(cuenta)}`);
    // What it drew from its changes is what a page draws from the whole
    // state.
    const otra = await navegador.contexto.newPage();
    try {
      await otra.goto(new URL('/?sin-conexion', direccion).href);
      const dibujo = await otra.evaluate((args) => {
        window.zovMuestra(args.entero);
        return (0, eval)(args.resumir)();
      }, {entero: igual.entero, resumir: `(${resumenDibujo.toString()})`});
      assert.deepEqual(igual.pagina1.dibujo, dibujo);
    } finally {
      await otra.close();
    }
    assert.deepEqual(errores, []);
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${salida}`;
    throw error;
  } finally {
    await pagina.close();
    hijo.kill('SIGKILL');
  }
});
