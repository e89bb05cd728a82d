// The program's dialogs in a real browser: zovmuestra shows each dialog it
// knows (its --lista) on a demo installation, one after the other, and
// headless chromium waits for each, saves its picture and closes it with its
// keys as a person would.
//   node tests/navegador/dialogos.mjs <build folder> <path of zovmuestra>
// Screenshots go to <build folder>/capturas/dialogo-<name>.png.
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
  console.error('usage: node dialogos.mjs <build folder> <path of zovmuestra>');
  process.exit(2);
}
const carpetaDb = path.join(aqui, '..', '..', 'db');
const capturas = path.join(carpetaBuild, 'capturas');
fs.mkdirSync(capturas, {recursive: true});
const PLAZO = 30000;

// "FrmClave Numeros(4) Aceptarr(0)" -> {nombre, teclas: [{control, indice}]}.
function leeLista() {
  const texto = execFileSync(binario, ['--lista'], {encoding: 'utf8', timeout: 30000});
  return texto.split('\n').filter((l) => l.trim() !== '').map((linea) => {
    const [nombre, ...teclas] = linea.trim().split(/\s+/);
    return {
      nombre,
      teclas: teclas.map((t) => {
        const m = /^(\w+)(?:\((\d+)\))?$/.exec(t);
        assert.ok(m, `a key of ${nombre} is no control: ${t}`);
        return {control: m[1], indice: m[2]};
      }),
    };
  });
}

let navegador;
let carpeta;
let hijo;
before(async () => {
  navegador = await abreNavegador();
  carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_dialogos_inst_'));
  execFileSync(path.join(carpetaBuild, 'zovprepara'), ['--db', carpetaDb, '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
});
after(async () => {
  if (navegador) await navegador.cierra();
  if (hijo && hijo.exitCode === null && hijo.signalCode === null) hijo.kill('SIGKILL');
  if (carpeta) fs.rmSync(carpeta, {recursive: true, force: true});
});

// The program's output so far, and a wait for a line of it.
function sigue(proceso) {
  const visto = {salida: '', fin: null};
  const esperas = [];
  const mira = () => {
    for (const e of esperas.splice(0)) {
      if (e.re.test(visto.salida)) e.resolver(e.re.exec(visto.salida));
      else if (visto.fin !== null) e.rechazar(new Error(`the program ended (${visto.fin}):\n${visto.salida}`));
      else esperas.push(e);
    }
  };
  proceso.stdout.setEncoding('utf8').on('data', (t) => { visto.salida += t; mira(); });
  proceso.stderr.setEncoding('utf8').on('data', (t) => { visto.salida += t; });
  proceso.on('exit', (codigo) => { visto.fin = codigo; mira(); });
  visto.espera = (re) => new Promise((resolver, rechazar) => {
    const plazo = setTimeout(() => rechazar(new Error(`no ${re} in:\n${visto.salida}`)), PLAZO);
    esperas.push({re, resolver: (m) => { clearTimeout(plazo); resolver(m); },
                  rechazar: (e) => { clearTimeout(plazo); rechazar(e); }});
    mira();
  });
  return visto;
}

test('each dialog opens in the page, shows every control it has and closes with its keys',
     async () => {
  const dialogos = leeLista();
  assert.ok(dialogos.length >= 3, 'the program knows its dialogs');
  // The table plans a waiter chooses the next table on.
  for (const plano of ['FrmPlaningNumero', 'FrmPlaningLista']) {
    assert.ok(dialogos.some((d) => d.nombre === plano), `${plano} is among the dialogs`);
  }
  hijo = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0',
                         ...dialogos.map((d) => d.nombre)], {stdio: ['ignore', 'pipe', 'pipe']});
  const salida = sigue(hijo);
  const pagina = await navegador.contexto.newPage();
  pagina.on('pageerror', (e) => console.log('page error:', e.message));
  try {
    const [, direccion] = await salida.espera(/^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m);
    await pagina.goto(direccion);
    for (const [n, d] of dialogos.entries()) {
      // The n-th dialog is the one the program says it opened.
      const abiertos = new RegExp(`(?:^Dialogo .*\\n){${n + 1}}`, 'm');
      await salida.espera(abiertos);
      assert.match(salida.salida.split('\n').filter((l) => l.startsWith('Dialogo '))[n],
                   new RegExp(`^Dialogo ${d.nombre}$`));
      const forma = pagina.locator(`.forma.modal[data-forma="${d.nombre}"]:not([hidden])`);
      await forma.waitFor({state: 'visible', timeout: PLAZO});
      await pagina.screenshot({path: path.join(capturas, `dialogo-${d.nombre}.png`)});
      // Every control the page draws has a place and a size inside the
      // dialog.
      const cajas = await pagina.evaluate((nombre) => {
        const f = document.querySelector(`.forma[data-forma="${nombre}"]`).getBoundingClientRect();
        return [...document.querySelectorAll(`[data-forma="${nombre}"][data-control]`)]
          .filter((el) => getComputedStyle(el).display !== 'none' && !el.hidden)
          .map((el) => {
            const r = el.getBoundingClientRect();
            return {nombre: `${el.dataset.control}(${el.dataset.indice})`,
                    caja: [r.left, r.top, r.right, r.bottom, f.left, f.top, f.right, f.bottom],
                    dentro: r.width > 0 && r.height > 0 && r.left >= f.left - 1 &&
                      r.top >= f.top - 1 && r.right <= f.right + 1 && r.bottom <= f.bottom + 1};
          });
      }, d.nombre);
      assert.ok(cajas.length > 0, `${d.nombre} draws its controls`);
      assert.deepEqual(cajas.filter((c) => !c.dentro).map((c) => c.nombre + ' ' + c.caja.join(',')), [],
                       `${d.nombre}: controls without a place in the dialog`);
      if (d.nombre === 'FrmPlaningNumero') {
        // The current table's number, waiting to be typed over.
        assert.equal(await control(pagina, d.nombre, 'txtMesa').inputValue(), '14');
      }
      if (d.nombre === 'FrmPlaningLista') {
        // The current table's zone, each table's key with its state.
        const mesas = await pagina.locator(
          `[data-forma="${d.nombre}"][data-control="BtMesa"]:not(.oculto)`).allInnerTexts();
        assert.ok(mesas.some((t) => /^Mesa 14\s+Abierta$/.test(t.trim())), mesas.join(' | '));
        assert.ok(mesas.some((t) => /^Mesa 11\s+Libre$/.test(t.trim())), mesas.join(' | '));
      }
      if (d.nombre === 'FrmReclamarPlatos') {
        // The demo table's dishes the kitchen and the bar have, the starters
        // under their course; the entrecot and the hake, not sent yet, are
        // not offered.
        const platos = await pagina.locator(
          `[data-forma="${d.nombre}"][data-control="BtLinea"]:not(.oculto)`).allInnerTexts();
        assert.deepEqual(platos.map((t) => t.trim()),
                         ['2 Ensalada\nENTRANTES', '1 Croquetas\nENTRANTES', '1,5 Vino tinto',
                          '2 Agua']);
      }
      if (d.nombre === 'FrmPlaningGrafico') {
        // The demo's tables have no place of their own: each still has a
        // key a finger can reach, none lying on another.
        const teclas = await pagina.locator(
          `[data-forma="${d.nombre}"][data-control="BtMesa"]:not(.oculto)`).evaluateAll(
          (els) => els.filter((el) => !el.hidden && getComputedStyle(el).display !== 'none')
            .map((el) => { const r = el.getBoundingClientRect();
                           return {t: el.textContent.trim(), l: r.left, t0: r.top, r: r.right, b: r.bottom}; }));
        assert.ok(teclas.some((k) => k.t === 'Mesa 14'), teclas.map((k) => k.t).join(' | '));
        const encima = teclas.flatMap((a, i) => teclas.slice(i + 1)
          .filter((b) => a.l < b.r - 1 && b.l < a.r - 1 && a.t0 < b.b - 1 && b.t0 < a.b - 1)
          .map((b) => `${a.t} / ${b.t}`));
        assert.deepEqual(encima, [], 'table keys lying on one another');
      }
      if (d.nombre === 'FrmBuscaCodigoBono') {
        // A demo card typed in: its uses left and what it covers, and the
        // key that uses it on the table's waters.
        await control(pagina, d.nombre, 'Text1').click();
        await pagina.keyboard.type('7001', {delay: 20});
        await control(pagina, d.nombre, 'LblArticuloBono').filter({hasText: /^Agua$/})
          .waitFor({state: 'visible', timeout: PLAZO});
        assert.equal(await control(pagina, d.nombre, 'LblSaldo').innerText(), '2');
        assert.equal(await control(pagina, d.nombre, 'LblAmbito').innerText(), 'Aplicable a articulo');
        await control(pagina, d.nombre, 'SonicClickUltra1').waitFor({state: 'visible', timeout: PLAZO});
        await pagina.screenshot({path: path.join(capturas, `dialogo-${d.nombre}-7001.png`)});
      }
      for (const t of d.teclas) await control(pagina, d.nombre, t.control, t.indice).click();
      await forma.waitFor({state: 'detached', timeout: PLAZO});
    }
    const [codigo] = await new Promise((resolver) => {
      if (hijo.exitCode !== null) resolver([hijo.exitCode]);
      else hijo.once('exit', (c) => resolver([c]));
    });
    assert.equal(codigo, 0, salida.salida);
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${salida.salida}`;
    throw error;
  } finally {
    await pagina.close();
  }
});

// The main window with the demo's open table on its grid, in a page: the
// program runs for the length of `prueba(pagina, rejilla)` and its output is
// added to any failure.
async function conVentana(opciones, prueba) {
  const principal = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0', '--principal',
                                    ...opciones], {stdio: ['ignore', 'pipe', 'pipe']});
  const salida = sigue(principal);
  const pagina = await navegador.contexto.newPage();
  pagina.on('pageerror', (e) => console.log('page error:', e.message));
  try {
    const [, direccion] = await salida.espera(/^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m);
    await salida.espera(/^Ventana FrmVentasTactilSuper$/m);
    await pagina.goto(direccion);
    const rejilla = control(pagina, 'FrmVentasTactilSuper', 'Prueba');
    await rejilla.locator('td', {hasText: 'Agua'}).waitFor({state: 'visible', timeout: PLAZO});
    await prueba(pagina, rejilla);
  } catch (error) {
    if (error instanceof Error) error.message += `\n--- the program's output ---\n${salida.salida}`;
    throw error;
  } finally {
    await pagina.close();
    principal.kill('SIGKILL');
  }
}

test('the main window shows the open demo table on its grid, the scroll keys move its mark and a typed code adds a line', async () => {
  await conVentana([], async (pagina, rejilla) => {
    // The rows as a person reads them: the mark, the description and the
    // three visible numbers (the hidden columns are not drawn).
    const fila = async (n) => rejilla.locator(`tr[data-fila="${n}"] td`).allInnerTexts();
    assert.deepEqual(await fila(0), ['', 'Descripción', 'Cant', 'P.Unit', 'P.V.P']);
    assert.deepEqual(await fila(1), ['', 'Ensalada', '2,00', '8,50', '17,00']);
    assert.deepEqual(await fila(5), ['', 'Vino tinto', '1,50', '3,00', '4,50']);
    assert.deepEqual(await fila(6), ['#', 'Agua', '2,00', '1,80', '3,60']);
    assert.equal(await control(pagina, 'FrmVentasTactilSuper', 'LblTotal').innerText(), '67,60');
    await pagina.screenshot({path: path.join(capturas, 'rejilla.png')});
    // The family keys the load laid out: the cellar opens its two
    // sub-families behind the back key, which leads back to the top.
    const familia = (texto) => pagina.locator(
      '[data-forma="FrmVentasTactilSuper"][data-control="BtFamilia"]:not(.oculto)',
      {hasText: new RegExp(`^${texto}$`)});
    await familia('Bodega').click();
    await familia('Tintos').waitFor({state: 'visible', timeout: PLAZO});
    await familia('Blancos').waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await control(pagina, 'FrmVentasTactilSuper', 'BtFamilia', 0).innerText(),
                 'Anterior');
    assert.equal(await control(pagina, 'FrmVentasTactilSuper', 'FpbFamilias').innerText(),
                 'Bodega');
    assert.equal(await familia('Entrantes').count(), 0);
    await pagina.screenshot({path: path.join(capturas, 'teclado.png')});
    await familia('Anterior').click();
    await familia('Entrantes').waitFor({state: 'visible', timeout: PLAZO});
    // One press up: the mark goes to the line above, and only one row has it.
    await control(pagina, 'FrmVentasTactilSuper', 'cmdArriba').click();
    await rejilla.locator('tr[data-fila="5"] td').first().filter({hasText: '#'})
      .waitFor({state: 'visible', timeout: PLAZO});
    const marcas = await rejilla.locator('tr').evaluateAll(
      (filas) => filas.filter((f) => f.querySelector('td').textContent === '#').length);
    assert.equal(marcas, 1);
    // A waiter types an article's code in the code box and presses Enter:
    // the article becomes the table's next line, the mark on it, the code
    // box empty again.
    const codigo = control(pagina, 'FrmVentasTactilSuper', 'TxtCodigo');
    await codigo.click();
    await pagina.keyboard.type('302', {delay: 20});
    await pagina.keyboard.press('Enter');
    await rejilla.locator('td', {hasText: 'Flan'}).waitFor({state: 'visible', timeout: PLAZO});
    assert.deepEqual(await fila(7), ['#', 'Flan', '1,00', '4,00', '4,00']);
    // The mark moved up by the scroll key went to the new line: one mark.
    assert.deepEqual(await fila(5), ['', 'Vino tinto', '1,50', '3,00', '4,50']);
    assert.equal(await control(pagina, 'FrmVentasTactilSuper', 'LblTotal').innerText(), '71,60');
    await pagina.screenshot({path: path.join(capturas, 'entrada.png')});
  });
});

test('the menu dialog opens for the menu typed on the sales screen and its dishes, touched course by course, become the table\'s lines', async () => {
  await conVentana([], async (pagina, rejilla) => {
    const codigo = control(pagina, 'FrmVentasTactilSuper', 'TxtCodigo');
    await codigo.click();
    await pagina.keyboard.type('901', {delay: 20});
    await pagina.keyboard.press('Enter');
    const titulo = control(pagina, 'FrmMenus', 'LblTitulo');
    await titulo.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await titulo.innerText(), 'Menú del día (1 menú)');
    // Each course complete shows the next one's dishes.
    const plato = (texto) => pagina.locator(
      '[data-forma="FrmMenus"][data-control="BtPlato"]:not(.oculto)', {hasText: new RegExp(`^${texto}$`)});
    for (const texto of ['Ensalada', 'Merluza', 'Flan']) await plato(texto).click();
    await control(pagina, 'FrmMenus', 'BtCurso', 2).filter({hasText: /1\/1$/})
      .waitFor({state: 'visible', timeout: PLAZO});
    await pagina.screenshot({path: path.join(capturas, 'menu.png')});
    await control(pagina, 'FrmMenus', 'CmdAceptar').click();
    await titulo.waitFor({state: 'hidden', timeout: PLAZO});
    // The last dish chosen is the table's last line, the mark on it.
    await rejilla.locator('td', {hasText: /^Menú Flan$/}).waitFor({state: 'visible', timeout: PLAZO});
    await rejilla.locator('td', {hasText: /^Menú Ensalada$/}).waitFor({state: 'visible', timeout: PLAZO});
  });
});

test('the kitchen key sends the table\'s new lines and the grid shows every line sent', async () => {
  await conVentana([], async (pagina, rejilla) => {
    // The description's colour of each line: green once the kitchen has it.
    const verde = 'rgb(0, 128, 0)';
    const colores = () => rejilla.locator('tr[data-fila] td:nth-child(2)').evaluateAll(
      (celdas) => celdas.slice(1).map((c) => getComputedStyle(c).color));
    assert.ok((await colores()).some((c) => c !== verde), 'the demo table has unsent lines');
    await control(pagina, 'FrmVentasTactilSuper', 'CmdCocina').click();
    await control(pagina, 'FrmVentasTactilSuper', 'List1')
      .locator('.elemento-lista', {hasText: 'Productos en su lugar de Preparación'})
      .waitFor({state: 'visible', timeout: PLAZO});
    await pagina.waitForFunction(
      (v) => [...document.querySelectorAll(
        '[data-forma="FrmVentasTactilSuper"][data-control="Prueba"] tr[data-fila] td:nth-child(2)')]
        .slice(1).every((c) => getComputedStyle(c).color === v),
      verde, {timeout: PLAZO});
    const mensajes = await control(pagina, 'FrmVentasTactilSuper', 'List1')
      .locator('.elemento-lista').allInnerTexts();
    assert.ok(!mensajes.some((m) => m.startsWith('No se pudo imprimir')), mensajes.join('\n'));
    await pagina.screenshot({path: path.join(capturas, 'cocina.png')});
  });
});
