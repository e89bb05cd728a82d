// The line editor in a real browser: zovmuestra shows the main window with
// the demo's open table, and headless chromium touches a line of the ticket
// grid as a waiter does. The editor opens on that line with its keys, and
// its deletion, quantity change and invitation change the grid and the total.
// The real program with every key of the editor switched on shows all
// thirteen, and a deletion asks its supervisor code on the code keypad.
//   node tests/navegador/editor.mjs <build folder> <path of zovmuestra> <path of zovedadoz>
// Screenshots go to <build folder>/capturas/editor-*.png.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test, {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {abreNavegador, control} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const [carpetaBuild, binario, programa] = process.argv.slice(2).map((a) => path.resolve(a));
if (!carpetaBuild || !binario || !programa) {
  console.error('usage: node editor.mjs <build folder> <path of zovmuestra> <path of zovedadoz>');
  process.exit(2);
}
const carpetaDb = path.join(aqui, '..', '..', 'db');
const capturas = path.join(carpetaBuild, 'capturas');
fs.mkdirSync(capturas, {recursive: true});
const PLAZO = 30000;
const PRINCIPAL = 'FrmVentasTactilSuper';
const EDITOR = 'FrmModificarLinea';

let navegador;
let carpeta;
before(async () => {
  navegador = await abreNavegador();
  carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_editor_inst_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'), ['--db', carpetaDb, '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
});
after(async () => {
  if (navegador) await navegador.cierra();
  if (carpeta) fs.rmSync(carpeta, {recursive: true, force: true});
});

// The main window with the demo table, for the length of
// `prueba(pagina, rejilla)`; the program's output is added to a failure.
async function conVentana(prueba) {
  const principal = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0', '--principal'],
                          {stdio: ['ignore', 'pipe', 'pipe']});
  let salida = '';
  principal.stderr.setEncoding('utf8').on('data', (t) => { salida += t; });
  const direccion = await new Promise((resolver, rechazar) => {
    const plazo = setTimeout(() => rechazar(new Error('no window shown:\n' + salida)), PLAZO);
    principal.stdout.setEncoding('utf8').on('data', (t) => {
      salida += t;
      const m = /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(salida);
      if (m && /^Ventana FrmVentasTactilSuper$/m.test(salida)) {
        clearTimeout(plazo);
        resolver(m[1]);
      }
    });
    principal.on('exit', (codigo) => {
      clearTimeout(plazo);
      rechazar(new Error(`the program ended (${codigo}):\n${salida}`));
    });
  });
  const pagina = await navegador.contexto.newPage();
  pagina.on('pageerror', (e) => console.log('page error:', e.message));
  try {
    await pagina.goto(direccion);
    const rejilla = control(pagina, PRINCIPAL, 'Prueba');
    await rejilla.locator('td', {hasText: 'Agua'}).waitFor({state: 'visible', timeout: PLAZO});
    await prueba(pagina, rejilla);
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${salida}`;
    throw error;
  } finally {
    await pagina.close();
    principal.kill('SIGKILL');
  }
}

// A touch on the line of that description; the editor once it shows.
async function editaLinea(pagina, rejilla, descripcion) {
  await rejilla.locator('td', {hasText: new RegExp(`^${descripcion}$`)}).first().click();
  const editor = pagina.locator(`.forma.modal[data-forma="${EDITOR}"]:not([hidden])`);
  await editor.waitFor({state: 'visible', timeout: PLAZO});
  return editor;
}

// The captions of the editor's keys a person sees, by index.
async function teclasVisibles(pagina) {
  return pagina.locator(`[data-forma="${EDITOR}"][data-control="botonmodifica"]:not(.oculto)`)
    .evaluateAll((els) => els.filter((el) => !el.hidden && getComputedStyle(el).display !== 'none')
      .map((el) => [Number(el.dataset.indice), el.innerText.replace(/\s+/g, ' ').trim(),
                    !el.disabled]));
}

// Every key and label of the editor has a place inside the dialog, none
// lying on another.
async function enSuSitio(pagina) {
  const cajas = await pagina.evaluate((nombre) => {
    const f = document.querySelector(`.forma[data-forma="${nombre}"]`).getBoundingClientRect();
    return [...document.querySelectorAll(`[data-forma="${nombre}"][data-control]`)]
      .filter((el) => getComputedStyle(el).display !== 'none' && !el.hidden &&
                      el.dataset.control !== 'FrameCentrado')
      .map((el) => {
        const r = el.getBoundingClientRect();
        return {n: `${el.dataset.control}(${el.dataset.indice})`, l: r.left, t: r.top,
                r: r.right, b: r.bottom,
                dentro: r.width > 0 && r.height > 0 && r.left >= f.left - 1 &&
                  r.top >= f.top - 1 && r.right <= f.right + 1 && r.bottom <= f.bottom + 1};
      });
  }, EDITOR);
  assert.deepEqual(cajas.filter((c) => !c.dentro).map((c) => `${c.n} ${c.l},${c.t},${c.r},${c.b}`),
                   []);
  const encima = cajas.flatMap((a, i) => cajas.slice(i + 1)
    .filter((b) => a.l < b.r - 1 && b.l < a.r - 1 && a.t < b.b - 1 && b.t < a.b - 1)
    .map((b) => `${a.n} / ${b.n}`));
  assert.deepEqual(encima, [], 'controls lying on one another');
}

const fila = (rejilla, n) => rejilla.locator(`tr[data-fila="${n}"] td`).allInnerTexts();

test('a touch on a line opens the editor on it with its keys inside the dialog, and Salir closes it',
     async () => {
  await conVentana(async (pagina, rejilla) => {
    const editor = await editaLinea(pagina, rejilla, 'Entrecot');
    await pagina.screenshot({path: path.join(capturas, 'editor-entrecot.png')});
    const linea = await control(pagina, EDITOR, 'Label2').innerText();
    assert.match(linea, /^Entrecot/);
    const teclas = await teclasVisibles(pagina);
    const rotulos = teclas.map(([, t]) => t);
    for (const r of ['Borrar linea', 'Modifica precio', 'Modificar Cantidad precio unitario',
                     'Borrar TODO', 'Invitacion Linea', 'Invitación a TODO', 'Ver Documento']) {
      assert.ok(rotulos.includes(r), `${r} among ${rotulos.join(' | ')}`);
    }
    assert.ok(teclas.every(([, , activa]) => activa), JSON.stringify(teclas));
    await enSuSitio(pagina);
    await control(pagina, EDITOR, 'Command2').click();
    await editor.waitFor({state: 'detached', timeout: PLAZO});
    assert.deepEqual(await fila(rejilla, 3), ['', 'Entrecot', '1,00', '19,50', '19,50']);
  });
});

test('the editor\'s keys delete a line, change a quantity on the number keypad and invite a line, and the grid and the total follow',
     async () => {
  await conVentana(async (pagina, rejilla) => {
    const total = () => control(pagina, PRINCIPAL, 'LblTotal').innerText();
    assert.equal(await total(), '67,60');
    const tecla = (texto) => control(pagina, EDITOR, 'botonmodifica')
      .filter({hasText: new RegExp(`^${texto}`)});

    // The croquettes deleted: the demo asks no code for it.
    let editor = await editaLinea(pagina, rejilla, 'Croquetas');
    await tecla('Borrar linea').click();
    await editor.waitFor({state: 'detached', timeout: PLAZO});
    await rejilla.locator('td', {hasText: /^Croquetas$/}).waitFor({state: 'detached', timeout: PLAZO});
    assert.equal(await total(), '60,60');

    // Two glasses of wine on the number keypad.
    editor = await editaLinea(pagina, rejilla, 'Vino tinto');
    await tecla('Modificar Cantidad').click();
    const teclado = pagina.locator('.forma.modal[data-forma="FrmTecladoNumerico"]:not([hidden])');
    await teclado.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await control(pagina, 'FrmTecladoNumerico', 'LblTitulo').innerText(),
                 'Introduzca la nueva cantidad');
    await control(pagina, 'FrmTecladoNumerico', 'Numeros', 2).click();
    await pagina.screenshot({path: path.join(capturas, 'editor-cantidad.png')});
    await control(pagina, 'FrmTecladoNumerico', 'Aceptarr', 0).click();
    await editor.waitFor({state: 'detached', timeout: PLAZO});
    await rejilla.locator('td', {hasText: /^6,00$/}).waitFor({state: 'visible', timeout: PLAZO});
    assert.deepEqual(await fila(rejilla, 4), ['', 'Vino tinto', '2,00', '3,00', '6,00']);
    assert.equal(await total(), '62,10');

    // The water on the house.
    editor = await editaLinea(pagina, rejilla, 'Agua');
    await tecla('Invitacion Linea').click();
    await editor.waitFor({state: 'detached', timeout: PLAZO});
    await rejilla.locator('td', {hasText: /^Invita\.Agua$/}).waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await total(), '58,50');
    await pagina.screenshot({path: path.join(capturas, 'editor-tras.png')});
  });
});

test('the real program with every key on shows all thirteen, and a deletion asks its code on the keypad',
     async () => {
  const propia = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_editor_todas_'));
  let hijo;
  let salida = '';
  const pagina = await navegador.contexto.newPage();
  try {
    execFileSync(path.join(carpetaBuild, 'zovprepara'), ['--db', carpetaDb, '--carpeta', propia],
                 {stdio: 'pipe', timeout: 60000});
    execFileSync('sqlite3', ['-cmd', '.timeout 5000', '-cmd',
                             `.load ${path.join(carpetaBuild, 'zovcolacion')}`,
                             path.join(propia, 'servidor', 'ZUPBASE.sqlite'),
                             'INSERT OR REPLACE INTO Parametros (Codigo, Descripcion, Valor) VALUES ' +
                             "('BOTONCOCINA', 'Boton cocina', 'S'), ('USO_BONOS', 'Bonos', 'S'), " +
                             "('DESCUENTOLINEA', 'Descuento', 'S'), " +
                             "('CLAVEBORRARLINEA', 'Clave borrar', 'S'); " +
                             "INSERT INTO Claves (Codigo, Valor, Descripcion) " +
                             "VALUES ('C_B_LINEA', '4321', 'Borrar linea')"],
                 {stdio: 'pipe', timeout: 30000});
    hijo = spawn(programa, ['--carpeta', propia, '--puerto-web', '0'], {stdio: ['ignore', 'pipe', 'pipe']});
    hijo.stderr.setEncoding('utf8').on('data', (t) => { salida += t; });
    const direccion = await new Promise((resolver, rechazar) => {
      const plazo = setTimeout(() => rechazar(new Error('no page:\n' + salida)), PLAZO);
      hijo.stdout.setEncoding('utf8').on('data', (t) => {
        salida += t;
        const m = /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(salida);
        if (m) {
          clearTimeout(plazo);
          resolver(m[1]);
        }
      });
    });
    pagina.on('pageerror', (e) => console.log('page error:', e.message));
    await pagina.goto(direccion);
    const tecla = (forma, nombre, texto) => pagina.locator(
      `[data-forma="${forma}"][data-control="${nombre}"]:not(.oculto)`,
      {hasText: new RegExp(`^${texto}$`)});
    // Table 14 of the terrace, on the list plan.
    await control(pagina, PRINCIPAL, 'CmdPlaning').waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, PRINCIPAL, 'CmdPlaning').click();
    await tecla('FrmPlaningLista', 'BtZona', 'TERRAZA').click();
    await tecla('FrmPlaningLista', 'BtMesa', 'Mesa 14\\s*Abierta').click();
    const rejilla = control(pagina, PRINCIPAL, 'Prueba');
    await rejilla.locator('td', {hasText: /^Agua$/}).waitFor({state: 'visible', timeout: PLAZO});

    const editor = await editaLinea(pagina, rejilla, 'Entrecot');
    const teclas = await teclasVisibles(pagina);
    assert.deepEqual(teclas.map(([, t]) => t).sort(),
                     ['Borrar linea', 'Borrar TODO', 'Cambio orden de platos', 'Descriptores de platos',
                      'Descuento', 'Invitacion Linea', 'Invitación a TODO', 'Modifica precio',
                      'Modificar Cantidad precio unitario', 'Reclamar platos',
                      'Seleccionar platos para siguiente platos', 'Ver Documento', 'Verifica BONO']
                       .sort());
    assert.equal(teclas.length, 13);
    assert.ok(teclas.every(([, , activa]) => activa), JSON.stringify(teclas));
    await enSuSitio(pagina);
    await pagina.screenshot({path: path.join(capturas, 'editor-todas.png')});

    // The deletion asks its code; typed on the keypad, the entrecot goes.
    await control(pagina, EDITOR, 'botonmodifica', 0).click();
    const clave = pagina.locator('.forma.modal[data-forma="FrmClave"]:not([hidden])');
    await clave.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await control(pagina, 'FrmClave', 'LblTitulo').innerText(),
                 'Introduzca la clave para Borrar Linea');
    for (const digito of '4321') await control(pagina, 'FrmClave', 'Numeros', digito).click();
    await pagina.waitForFunction(
      (el) => el.value.length === 4, await control(pagina, 'FrmClave', 'txtCantidad').elementHandle(),
      {timeout: PLAZO});
    await pagina.screenshot({path: path.join(capturas, 'editor-clave.png')});
    await control(pagina, 'FrmClave', 'Aceptarr', 0).click();
    await editor.waitFor({state: 'detached', timeout: PLAZO});
    await rejilla.locator('td', {hasText: /^Entrecot$/}).waitFor({state: 'detached', timeout: PLAZO});
    assert.equal(await control(pagina, PRINCIPAL, 'LblTotal').innerText(), '48,10');
    const anulaciones = execFileSync('sqlite3', ['-cmd', '.timeout 5000', '-cmd',
                                                 `.load ${path.join(carpetaBuild, 'zovcolacion')}`,
                                                 path.join(propia, 'servidor', 'ZUPBASE.sqlite'),
                                                 'SELECT Descripcion, Cantidad FROM Anulaciones'],
                                     {encoding: 'utf8', timeout: 30000}).trim();
    assert.equal(anulaciones, 'Entrecot|1.0');
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${salida}`;
    throw error;
  } finally {
    await pagina.close();
    if (hijo) hijo.kill('SIGKILL');
    fs.rmSync(propia, {recursive: true, force: true});
  }
});
