// The sales screen as a waiter sees it, at a till's 1280x1024, on a
// 1024x768 tablet and in a wide 1600x900 window: the clock keeps the time, a table of twenty lines shows
// every line finger-high and whole, the first and the last touched open the
// line editor on that line, the course pop-up shows its courses without
// scroll bars, the dialogs this program lays out open in the middle of the
// window, and the dimming behind a modal form covers the whole window.
//   node tests/navegador/pantalla.mjs <build folder> <path of zovedadoz>
// Screenshots go to <build folder>/capturas/pantalla-<width>-*.png.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test, {before} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {antesDe, pruebaNavegador} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const banco = pruebaNavegador('pantalla.mjs');
const {carpetaBuild, binario, capturas, carpetas, hijos} = banco;
const PLAZO = 30000;
const PRINCIPAL = 'FrmVentasTactilSuper';
const LINEAS = 20;
// The least height, in the window's pixels, of a row a finger must hit.
const ALTO_MINIMO = 28;
// The selection colour of a touched row (8438015).
const SELECCION = 'rgb(255, 192, 128)';


function instalacion() {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_pantalla_'));
  carpetas.push(carpeta);
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
  return carpeta;
}

// Form names compare without regard to case, as the program's do.
const control = (pagina, forma, nombre) =>
  pagina.locator(`[data-forma="${forma}" i][data-control="${nombre}"]`);
const modal = (pagina, nombre) =>
  pagina.locator(`.forma.modal[data-forma="${nombre}" i]:not([hidden])`);
const fila = (pagina, n) =>
  control(pagina, PRINCIPAL, 'Prueba').locator(`td[data-fila="${n}"][data-columna="1"]`);

// The time as the clock label shows it, now and a minute ago (a tick may
// be just behind the minute's turn).
function horasValidas() {
  const hhmm = (d) => String(d.getHours()).padStart(2, '0') + ':' + String(d.getMinutes()).padStart(2, '0');
  const ahora = new Date();
  return [hhmm(ahora), hhmm(new Date(ahora.getTime() - 60000))];
}

const conPrograma = (carpeta, tamano, prueba) => banco.conPrograma(carpeta, prueba, {tamano});

// Where a modal form stands against the window, and what its dimming covers.
async function situacion(pagina, nombre) {
  await modal(pagina, nombre).waitFor({state: 'visible', timeout: PLAZO});
  // Drawn once its answer came.
  await pagina.waitForTimeout(300);
  return pagina.evaluate((n) => {
    const f = document.querySelector(`.forma.modal[data-forma="${n}" i]`).getBoundingClientRect();
    const velo = document.querySelector('.velo');
    const v = velo ? velo.getBoundingClientRect() : null;
    return {
      centroX: f.left + f.width / 2, centroY: f.top + f.height / 2,
      dentro: f.left >= 0 && f.top >= 0 && f.right <= innerWidth + 1 && f.bottom <= innerHeight + 1,
      velo: v && [Math.round(v.left), Math.round(v.top), Math.round(v.right), Math.round(v.bottom)],
      ventana: [innerWidth, innerHeight],
    };
  }, nombre);
}

function centrada(s, nombre) {
  assert.ok(s.dentro, `${nombre} lies outside the window`);
  assert.ok(Math.abs(s.centroX - s.ventana[0] / 2) <= 2,
            `${nombre} is not in the middle of the width: ${s.centroX} of ${s.ventana[0]}`);
  // The screen is drawn from the window's top, shrunk to its width when the
  // window is wider than the screen's proportions: the middle of what it
  // shows of the screen's height.
  assert.ok(s.centroY > s.ventana[1] * 0.3 && s.centroY < s.ventana[1] * 0.7,
            `${nombre} is not in the middle of the height: ${s.centroY} of ${s.ventana[1]}`);
}

function cubierta(s, nombre) {
  assert.ok(s.velo, `no dimming behind ${nombre}`);
  const [izquierda, arriba, derecha, abajo] = s.velo;
  assert.ok(izquierda <= 0 && arriba <= 0 && derecha >= s.ventana[0] && abajo >= s.ventana[1],
            `the dimming behind ${nombre} covers ${s.velo}, not the window ${s.ventana}`);
}

// Every line's row of the grid: its height on the screen and whether its
// texts fit their cells.
function filasRejilla(pagina) {
  return control(pagina, PRINCIPAL, 'Prueba').evaluate((g) => {
    const filas = [];
    for (const tr of g.querySelectorAll('tr[data-fila]')) {
      if (Number(tr.dataset.fila) < 1) continue;
      const celdas = [...tr.querySelectorAll('td')];
      filas.push({
        fila: Number(tr.dataset.fila),
        alto: tr.getBoundingClientRect().height,
        texto: celdas.map((td) => td.textContent).join('|'),
        recortada: celdas.some((td) => td.scrollWidth > td.clientWidth + 1 ||
                                       td.scrollHeight > td.clientHeight + 1),
      });
    }
    return filas;
  });
}

// The line editor opened by a touch on row n: the row is the one coloured
// as touched, and the editor shows that line; Salir closes it.
async function tocaFila(pagina, n, tamano) {
  await fila(pagina, n).click();
  await modal(pagina, 'FrmModificarLinea').waitFor({state: 'visible', timeout: PLAZO});
  await pagina.waitForFunction(
    ([celda, color]) => getComputedStyle(celda).backgroundColor === color,
    [await fila(pagina, n).elementHandle(), SELECCION], {timeout: PLAZO});
  const s = await situacion(pagina, 'FrmModificarLinea');
  cubierta(s, 'FrmModificarLinea');
  if (n === LINEAS) {
    await pagina.screenshot({path: path.join(capturas, `pantalla-${tamano.width}-editor.png`)});
  }
  await control(pagina, 'FrmModificarLinea', 'Command2').click();
  await modal(pagina, 'FrmModificarLinea').waitFor({state: 'detached', timeout: PLAZO});
}

// A till's monitor, a tablet, and a wide window the screen is shrunk to by
// its height.
for (const tamano of [{width: 1280, height: 1024}, {width: 1024, height: 768},
                      {width: 1600, height: 900}]) {
  test(`at ${tamano.width}x${tamano.height} the clock keeps the time, twenty lines read and ` +
       'touch, and dialogs open centred over a dimmed window', async () => {
    await conPrograma(instalacion(), tamano, async (pagina, fin) => {
      const captura = (nombre) =>
        pagina.screenshot({path: path.join(capturas, `pantalla-${tamano.width}-${nombre}.png`)});
      // The clock, from the start.
      const reloj = (await control(pagina, PRINCIPAL, 'lblclock').textContent()).trim();
      assert.ok(horasValidas().includes(reloj), `the clock reads ${reloj}`);

      // Twenty lines typed into the code box. A loaded till answers late:
      // every other list of events of the first lines is held on its way,
      // and the page must still send one list at a time, or the program
      // could take the keys before the touch that focused the box.
      const enVuelo = new Set();
      let maximoEnVuelo = 0;
      const deEventos = (r) => r.url().includes('/api/events');
      const sale = (r) => { if (deEventos(r)) enVuelo.delete(r); };
      pagina.on('request', (r) => {
        if (!deEventos(r)) return;
        enVuelo.add(r);
        maximoEnVuelo = Math.max(maximoEnVuelo, enVuelo.size);
      });
      pagina.on('requestfinished', sale);
      pagina.on('requestfailed', sale);
      let retenidas = 0;
      await pagina.route('**/api/events*', async (ruta) => {
        if (retenidas++ % 2 === 0) await new Promise((r) => setTimeout(r, 450));
        await ruta.continue();
      });
      const caja = control(pagina, PRINCIPAL, 'TxtCodigo');
      for (let i = 1; i <= LINEAS; ++i) {
        if (i === 6) await pagina.unrouteAll({behavior: 'wait'});
        await caja.click();
        await pagina.keyboard.type('401', {delay: 10});
        await pagina.keyboard.press('Enter');
        await fila(pagina, i).filter({hasText: /^Caña$/}).waitFor({state: 'visible', timeout: PLAZO});
      }
      await control(pagina, PRINCIPAL, 'LblTotal').filter({hasText: '44,00'})
        .waitFor({state: 'visible', timeout: PLAZO});
      assert.equal(maximoEnVuelo, 1, 'the page sent a list of events before the last was answered');
      const filas = await filasRejilla(pagina);
      assert.equal(filas.length, LINEAS);
      for (const f of filas) {
        assert.ok(f.alto >= ALTO_MINIMO, `row ${f.fila} is ${f.alto} px high`);
        assert.equal(f.recortada, false, `row ${f.fila} cuts its text: ${f.texto}`);
        assert.match(f.texto, /Caña\|1,00\|2,20\|2,20$/);
      }
      await captura('rejilla');
      // The grid scrolls: the first line touched from the top, the last from
      // the bottom.
      await control(pagina, PRINCIPAL, 'Prueba').evaluate((g) => { g.scrollTop = 0; });
      await captura('rejilla-arriba');
      await tocaFila(pagina, 1, tamano);
      await tocaFila(pagina, LINEAS, tamano);

      // The course pop-up: each course on its colour, no scroll bars.
      await control(pagina, PRINCIPAL, 'CmdGrupos').click();
      await modal(pagina, 'FrmPlatos').waitFor({state: 'visible', timeout: PLAZO});
      const cursos = await control(pagina, 'FrmPlatos', 'MSHPlatos').evaluate((g) => ({
        barras: g.scrollWidth > g.clientWidth || g.scrollHeight > g.clientHeight,
        filas: [...g.querySelectorAll('td')].map((td) => [td.textContent,
                                                           td.getBoundingClientRect().height]),
      }));
      assert.equal(cursos.barras, false, 'the course pop-up scrolls');
      assert.ok(cursos.filas.length > 0);
      for (const [texto, alto] of cursos.filas) {
        assert.ok(alto >= ALTO_MINIMO * 0.75 * 1.1, `the course ${texto} is ${alto} px high`);
      }
      cubierta(await situacion(pagina, 'FrmPlatos'), 'FrmPlatos');
      await captura('grupos');
      await control(pagina, 'FrmPlatos', 'Command1').click();
      await modal(pagina, 'FrmPlatos').waitFor({state: 'detached', timeout: PLAZO});

      // The plan and the options pop-up, in the middle.
      await control(pagina, PRINCIPAL, 'CmdPlaning').click();
      const plano = await situacion(pagina, 'FrmPlaningLista');
      centrada(plano, 'FrmPlaningLista');
      cubierta(plano, 'FrmPlaningLista');
      await captura('plano');
      await control(pagina, 'FrmPlaningLista', 'CmdSalir').click();
      await modal(pagina, 'FrmPlaningLista').waitFor({state: 'detached', timeout: PLAZO});
      await control(pagina, PRINCIPAL, 'CmdOpciones').click();
      const opciones = await situacion(pagina, 'FrmOpciones');
      centrada(opciones, 'FrmOpciones');
      cubierta(opciones, 'FrmOpciones');
      await captura('opciones');
      await control(pagina, 'FrmOpciones', 'CmdSalir').click();
      await modal(pagina, 'FrmOpciones').waitFor({state: 'detached', timeout: PLAZO});

      // Out to the desktop: the exit's shutdown question answered no asks
      // for an administrator's code on the keypad, in the middle too; the
      // demo's administrator 1111 lets the person out.
      await control(pagina, PRINCIPAL, 'Command1').click();
      await modal(pagina, 'FrmSalir').waitFor({state: 'visible', timeout: PLAZO});
      centrada(await situacion(pagina, 'FrmSalir'), 'FrmSalir');
      await control(pagina, 'FrmSalir', 'Command1').click();
      await modal(pagina, 'FrmMensaje').waitFor({state: 'visible', timeout: PLAZO});
      await control(pagina, 'FrmMensaje', 'Command2').click();
      const clave = await situacion(pagina, 'FrmClave');
      centrada(clave, 'FrmClave');
      cubierta(clave, 'FrmClave');
      await captura('clave');
      for (const digito of '1111') {
        await control(pagina, 'FrmClave', 'Numeros').and(pagina.locator(`[data-indice="${digito}"]`))
          .click();
      }
      await control(pagina, 'FrmClave', 'Aceptarr').and(pagina.locator('[data-indice="0"]')).click();
      const salida = await antesDe(fin, PLAZO, 'running');
      assert.equal(salida, 0, 'the program did not end on the administrator\'s code');
    });
  });
}
