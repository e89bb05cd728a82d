// The program's windows in a real browser: a demo installation runs with
// its web server, and headless chromium uses the page as a person would.
//   node tests/navegador/ventanas.mjs <build folder> <path of zovedadoz>
// Screenshots go to <build folder>/capturas/.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test, {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {abreNavegador} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const [carpetaBuild, binario] = process.argv.slice(2).map((a) => path.resolve(a));
if (!carpetaBuild || !binario) {
  console.error('usage: node ventanas.mjs <build folder> <path of zovedadoz>');
  process.exit(2);
}
const carpetaDb = path.join(aqui, '..', '..', 'db');
const capturas = path.join(carpetaBuild, 'capturas');
fs.mkdirSync(capturas, {recursive: true});

const PRINCIPAL = 'FrmVentasTactilSuper';
const INICIO = 'frmInicio';
const PLAZO = 30000;

// ---- The installation and the program ---------------------------------------

const carpetasHechas = [];
const programas = [];

function nuevaInstalacion() {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_navegador_inst_'));
  carpetasHechas.push(carpeta);
  execFileSync(path.join(carpetaBuild, 'zovprepara'), ['--db', carpetaDb, '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
  return carpeta;
}

// An installation that asks for an access code at start: no start code in
// its settings. The demo installation is complete as zovprepara makes it
// (its hotel database included: without one the start-up puts its notice on
// the main window's list, which brings that window up and closes the start
// form before anybody could type). `ajustes` are more of the installation's
// settings, written in the same section.
function sinClaveInicio(carpeta, ajustes = {}) {
  const mas = Object.entries(ajustes).map(([clave, valor]) => `${clave}=${valor}\n`).join('');
  fs.appendFileSync(path.join(carpeta, 'ZupRestaurantes.ini'),
                    '\n[ZupRestaurantes\\Instalacion]\nClaveInicio=\n' + mas);
}

function sql(carpeta, orden) {
  return execFileSync('sqlite3', ['-cmd', '.timeout 5000', '-cmd',
                                  `.load ${path.join(carpetaBuild, 'zovcolacion')}`,
                                  path.join(carpeta, 'servidor', 'ZUPBASE.sqlite'), orden],
                      {encoding: 'utf8', timeout: 30000}).trim();
}

// A pending notice of table 12 (the terrace, a zone this station serves),
// as a sales station writes it; its Id.
function insertaAviso(carpeta) {
  const columnas = 'Nlinea, NMesa, Descripcion, Cantidad, Grupo, LugarPreparacion, Operador, ' +
    'FechaHora, Calificador1, TipoArticulo, DescripcionMesa, DescripcionLugar, TIPOORDEN, ' +
    'NLineaActualizar, NumeroPedido, Estado, Comensales, Codigo, Impreso';
  const valores = "(1, 12, 'Ensalada', 2, '1', 'COCINA', 'ANA', datetime('now', 'localtime'), " +
    "'', 'N', 'Mesa 12', 'TERRAZA', 0, 0, 340, 0, 2, '101', 0)";
  return sql(carpeta, `INSERT INTO avisococina (${columnas}) VALUES ${valores}; ` +
                      'SELECT max(Id) FROM avisococina');
}

// Starts the program with a free port; resolves with its page's address
// once it printed it.
function arranca(carpeta) {
  const hijo = spawn(binario, ['--carpeta', carpeta, '--puerto-web', '0'],
                     {stdio: ['ignore', 'pipe', 'pipe']});
  const programa = {hijo, salida: ''};
  programas.push(programa);
  const direccion = new Promise((resolver, rechazar) => {
    const plazo = setTimeout(() => rechazar(new Error('no address printed:\n' + programa.salida)),
                             PLAZO);
    const lee = (trozo) => {
      programa.salida += trozo;
      const m = /^Ventanas en (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(programa.salida);
      if (m) {
        clearTimeout(plazo);
        resolver(m[1]);
      }
    };
    hijo.stdout.setEncoding('utf8').on('data', lee);
    hijo.stderr.setEncoding('utf8').on('data', (t) => { programa.salida += t; });
    hijo.on('exit', (codigo) => {
      clearTimeout(plazo);
      rechazar(new Error(`the program ended (${codigo}):\n${programa.salida}`));
    });
  });
  programa.direccion = direccion;
  return programa;
}

function para(programa) {
  return new Promise((resolver) => {
    if (programa.hijo.exitCode !== null || programa.hijo.signalCode !== null) return resolver();
    const fuerza = setTimeout(() => programa.hijo.kill('SIGKILL'), 10000);
    programa.hijo.once('exit', () => {
      clearTimeout(fuerza);
      resolver();
    });
    programa.hijo.kill('SIGTERM');
  });
}

// ---- The page ---------------------------------------------------------------

let navegador;
before(async () => {
  navegador = await abreNavegador();
});
after(async () => {
  if (navegador) await navegador.cierra();
  for (const p of programas) await para(p);
  for (const c of carpetasHechas) fs.rmSync(c, {recursive: true, force: true});
});

async function abrePagina(direccion) {
  const pagina = await navegador.contexto.newPage();
  pagina.on('pageerror', (e) => console.log('page error:', e.message));
  await pagina.goto(direccion);
  return pagina;
}

function forma(pagina, nombre) {
  return pagina.locator(`.forma[data-forma="${nombre}"]`);
}

function control(pagina, nombreForma, nombre, indice) {
  const porIndice = indice === undefined ? '' : `[data-indice="${indice}"]`;
  return pagina.locator(`[data-forma="${nombreForma}"][data-control="${nombre}"]${porIndice}`);
}

// The visible controls of a form that have no size or stick out of the
// form's client area, as "name(index)" texts; a laid-out form has none.
async function fueraDeSitio(pagina, nombreForma) {
  return forma(pagina, nombreForma).evaluate((f) => {
    const area = f.querySelector('.area-cliente').getBoundingClientRect();
    const malos = [];
    for (const c of f.querySelectorAll('[data-control]')) {
      const r = c.getBoundingClientRect();
      if (getComputedStyle(c).display === 'none' || c.closest('.oculto')) continue;
      const dentro = r.left >= area.left - 1 && r.top >= area.top - 1 &&
        r.right <= area.right + 1 && r.bottom <= area.bottom + 1;
      if (c.classList.contains('sin-medida') || r.width < 1 || r.height < 1 || !dentro) {
        malos.push(c.dataset.control + (c.dataset.indice === '' ? '' : `(${c.dataset.indice})`));
      }
    }
    return malos;
  });
}

async function captura(pagina, nombre) {
  await pagina.screenshot({path: path.join(capturas, nombre)});
}

// ---- The checks ---------------------------------------------------------------

test('the panel shows the station as it works, and its keys and boxes answer', async () => {
  const carpeta = nuevaInstalacion();
  const programa = arranca(carpeta);
  const pagina = await abrePagina(await programa.direccion);
  try {
    // The start code lets the demo straight in: the main window comes up.
    await forma(pagina, PRINCIPAL).waitFor({state: 'visible', timeout: PLAZO});
    // A door without a key has no session to end: no sign-out key.
    assert.equal(await pagina.locator('#cerrar-sesion').isVisible(), false);

    // A notice arrives while the page is open: its line appears in the log
    // list by itself, on the same page.
    await pagina.evaluate(() => { window.mismaPagina = true; });
    const id = insertaAviso(carpeta);
    assert.match(id, /^\d+$/);
    const linea = control(pagina, PRINCIPAL, 'List1').locator('.elemento-lista')
      .filter({hasText: new RegExp(`^Consulta n ${id}$`)});
    await linea.first().waitFor({state: 'attached', timeout: PLAZO});
    assert.equal(await pagina.evaluate(() => window.mismaPagina), true);
    // Every control of the panel has its place inside the window.
    assert.deepEqual(await fueraDeSitio(pagina, PRINCIPAL), []);
    await captura(pagina, 'panel.png');

    // The pause key pauses and resumes.
    const pausa = control(pagina, PRINCIPAL, 'Command9');
    await esperaTexto(pausa, '||');
    await pausa.click();
    await esperaTexto(pausa, '>');
    await pausa.click();
    await esperaTexto(pausa, '||');

    // The purge key asks first (a message box, the modal form "MsgBox");
    // a "no" leaves the queues alone.
    await control(pagina, PRINCIPAL, 'Command12').click();
    const pregunta = pagina.locator('.forma.modal[data-forma="MsgBox"]:not([hidden])');
    await pregunta.waitFor({state: 'visible', timeout: PLAZO});
    await esperaTexto(control(pagina, 'MsgBox', 'LblPrompt'),
                      '¿Esta seguro de borrar todos los avisos pendientes?');
    const no = control(pagina, 'MsgBox', 'CmdNo');
    await esperaTexto(no, 'No');
    await esperaTexto(control(pagina, 'MsgBox', 'CmdYes'), 'Sí');
    assert.equal(await control(pagina, 'MsgBox', 'CmdOK').isVisible(), false);
    assert.deepEqual(await fueraDeSitio(pagina, 'MsgBox'), []);
    // The window under the question cannot be used meanwhile.
    assert.equal(await forma(pagina, PRINCIPAL).evaluate((el) => el.inert), true);
    await captura(pagina, 'pregunta.png');
    await no.click();
    await pregunta.waitFor({state: 'detached', timeout: PLAZO});
    assert.equal(await forma(pagina, PRINCIPAL).evaluate((el) => el.inert), false);
    assert.equal(sql(carpeta, `SELECT count(*) FROM avisococina WHERE Id = ${id}`), '1');
    await esperaTexto(pausa, '||');

    // Typing in a list box of the panel pauses the station until the box is
    // left; the program gets the text as typed, a correction included.
    const lugares = control(pagina, PRINCIPAL, 'Text2');
    await lugares.click();
    await pagina.keyboard.type('COCINA,BAR', {delay: 20});
    await pagina.keyboard.press('Backspace');
    await pagina.keyboard.type('RRA', {delay: 20});
    await esperaTexto(pausa, '>');
    await esperaHasta(async () => textoEnPrograma(await programa.direccion, PRINCIPAL, 'Text2'),
                      'COCINA,BARRA');
    assert.equal(await lugares.inputValue(), 'COCINA,BARRA');
    assert.equal(await lugares.evaluate((el) => document.activeElement === el), true);
    await pagina.keyboard.press('Tab');
    await esperaTexto(pausa, '||');
  } catch (error) {
    throw conSalida(error, programa);
  } finally {
    await pagina.close();
    await para(programa);
  }
});

test('without a start code, the code typed on the keypad lets the person in', async () => {
  const carpeta = nuevaInstalacion();
  sinClaveInicio(carpeta);
  const programa = arranca(carpeta);
  const pagina = await abrePagina(await programa.direccion);
  try {
    const codigo = control(pagina, INICIO, 'txtCantidad');
    await codigo.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await forma(pagina, PRINCIPAL).isVisible(), false);
    // An administrator's code of the demo.
    for (const digito of '1111') {
      await control(pagina, INICIO, 'Numeros', digito).click();
    }
    // The code is shown as dots, never as its digits.
    await pagina.waitForFunction(
      (el) => el.value === '\u2022\u2022\u2022\u2022', await codigo.elementHandle(),
      {timeout: PLAZO});
    assert.deepEqual(await fueraDeSitio(pagina, INICIO), []);
    await captura(pagina, 'inicio.png');
    await control(pagina, INICIO, 'Aceptarr', 0).click();
    await forma(pagina, PRINCIPAL).waitFor({state: 'visible', timeout: PLAZO});
    await forma(pagina, INICIO).waitFor({state: 'detached', timeout: PLAZO});
    // The main window as the person finds it once let in.
    await esperaTexto(control(pagina, PRINCIPAL, 'Command9'), '||');
    await captura(pagina, 'ventana.png');
  } catch (error) {
    throw conSalida(error, programa);
  } finally {
    await pagina.close();
    await para(programa);
  }
});

test('a 1024x768 tablet shows the whole sales screen, every key in view', async () => {
  const carpeta = nuevaInstalacion();
  const programa = arranca(carpeta);
  const pagina = await abrePagina(await programa.direccion);
  try {
    await pagina.setViewportSize({width: 1024, height: 768});
    await forma(pagina, PRINCIPAL).waitFor({state: 'visible', timeout: PLAZO});
    await esperaTexto(control(pagina, PRINCIPAL, 'Command9'), '||');
    const fuera = await forma(pagina, PRINCIPAL).evaluate((f) => {
      const malos = [];
      for (const c of f.querySelectorAll('[data-control]')) {
        if (getComputedStyle(c).display === 'none' || c.closest('.oculto')) continue;
        const r = c.getBoundingClientRect();
        if (r.width < 1 || r.height < 1) continue;
        if (r.left < 0 || r.top < 0 || r.right > innerWidth + 1 || r.bottom > innerHeight + 1) {
          malos.push(c.dataset.control + (c.dataset.indice === '' ? '' : `(${c.dataset.indice})`));
        }
      }
      return malos;
    });
    assert.deepEqual(fuera, []);
    const sinDesplazar = await pagina.evaluate(
      () => document.documentElement.scrollWidth <= innerWidth &&
            document.documentElement.scrollHeight <= innerHeight);
    assert.equal(sinDesplazar, true);
    await captura(pagina, 'ventana_1024x768.png');
    // A key touched on the shrunk screen is the key the person sees.
    const pausa = control(pagina, PRINCIPAL, 'Command9');
    await pausa.click();
    await esperaTexto(pausa, '>');
  } catch (error) {
    throw conSalida(error, programa);
  } finally {
    await pagina.close();
    await para(programa);
  }
});

test('beyond loopback the page asks for the key, keeps its session and signs out on its key',
     async () => {
  const carpeta = nuevaInstalacion();
  fs.appendFileSync(path.join(carpeta, 'ZupRestaurantes.ini'),
                    '\n[ZupRestaurantes\\Instalacion]\nDireccionWeb=0.0.0.0\nClaveWeb=tableta-barra-7\n');
  const programa = arranca(carpeta);
  const pagina = await abrePagina(await programa.direccion);
  try {
    const entrada = pagina.locator('#entrada-clave');
    await entrada.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await forma(pagina, PRINCIPAL).count(), 0);
    await pagina.fill('#clave', 'otra');
    await pagina.click('#entrada-clave button');
    await esperaTexto(pagina.locator('#clave-error'), 'Clave incorrecta');
    await pagina.fill('#clave', 'tableta-barra-7');
    await pagina.click('#entrada-clave button');
    await forma(pagina, PRINCIPAL).waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await entrada.isVisible(), false);
    await captura(pagina, 'clave.png');
    // Once: the page opened again asks no more, and no script reads the
    // session.
    await pagina.reload();
    await forma(pagina, PRINCIPAL).waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await entrada.isVisible(), false);
    assert.equal(await pagina.evaluate(() => document.cookie), '');
    await esperaTexto(control(pagina, PRINCIPAL, 'Command9'), '||');
    await control(pagina, PRINCIPAL, 'Command9').click();
    await esperaTexto(control(pagina, PRINCIPAL, 'Command9'), '>');
    // The sign-out key: the key page again, nothing of the till behind it,
    // and the session gone for this browser.
    const salida = pagina.locator('#cerrar-sesion');
    assert.equal(await salida.isVisible(), true);
    await captura(pagina, 'cerrar-sesion-tecla.png');
    await salida.click();
    await entrada.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await forma(pagina, PRINCIPAL).count(), 0);
    assert.equal(await salida.isVisible(), false);
    await captura(pagina, 'cerrar-sesion.png');
    await pagina.reload();
    await entrada.waitFor({state: 'visible', timeout: PLAZO});
    assert.equal(await forma(pagina, PRINCIPAL).count(), 0);
  } catch (error) {
    throw conSalida(error, programa);
  } finally {
    await pagina.close();
    await para(programa);
  }
});

test('a waiter\'s round on the sales screen, the station cycling meanwhile, stores each line ' +
     'once and prints its slip', async () => {
  const carpeta = nuevaInstalacion();
  // The station ticks every 0.3 s, so each wait below for its cycle takes
  // about a second, not three.
  sinClaveInicio(carpeta, {IntervaloEstacionMs: 300});
  // The diners key shows when the installation prints the diners; the
  // operator is chosen on the picture screen, stored as the demo stores
  // its other local parameters.
  sql(carpeta, "INSERT INTO Parametros (Codigo, Descripcion, Valor) " +
               "VALUES ('IMPRIME_COMENSALES', 'Imprime comensales', 'S')");
  execFileSync('sqlite3', [path.join(carpeta, 'ParametrosLocales.mdb'),
                           'INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) ' +
                           "VALUES ('OPERADOR_GRAFICO', 'Operador grafico', 'S')"],
               {timeout: 30000});
  // The demo's entrecot asks how it is done, from the demo's modifiers.
  const programa = arranca(carpeta);
  const pagina = await abrePagina(await programa.direccion);
  const aparece = (localizador) => localizador.waitFor({state: 'visible', timeout: PLAZO});
  const modal = (nombre) => pagina.locator(`.forma.modal[data-forma="${nombre}"]:not([hidden])`);
  // The visible key of a control array whose text is exactly `texto`.
  const tecla = (nombreForma, nombre, texto) => pagina.locator(
    `[data-forma="${nombreForma}"][data-control="${nombre}"]:not(.oculto)`,
    {hasText: new RegExp(`^\\s*${texto}\\s*$`)});
  // A form shown, its every control in place, its picture saved.
  const mira = async (nombre, n) => {
    await forma(pagina, nombre).waitFor({state: 'visible', timeout: PLAZO});
    assert.deepEqual(await fueraDeSitio(pagina, nombre), [], nombre);
    await captura(pagina, `ronda-${n}-${nombre}.png`);
  };
  // The stored lines of tables 5 and 6 as "table code rows", and the
  // daily log's lines of a form that is not part of this program.
  const lineas = () => sql(carpeta, "SELECT NMESA || ' ' || CODIGO || ' ' || count(*) FROM mesas " +
                                    "WHERE NMESA IN ('5', '6') GROUP BY NMESA, CODIGO " +
                                    'ORDER BY NMESA, CODIGO');
  const ajenas = () => leeLog(carpeta).split('\n')
    .filter((l) => l.includes('no forma parte de este programa')).join('\n');
  const rejilla = control(pagina, PRINCIPAL, 'Prueba');
  const enRejilla = (texto) => rejilla.locator('td', {hasText: new RegExp(`^${texto}$`)})
    .first().waitFor({state: 'visible', timeout: PLAZO});
  try {
    // 1. In on the start keypad.
    for (const digito of '1111') await control(pagina, INICIO, 'Numeros', digito).click();
    await pagina.waitForFunction(
      (el) => el.value === '\u2022\u2022\u2022\u2022',
      await control(pagina, INICIO, 'txtCantidad').elementHandle(),
      {timeout: PLAZO});
    await mira(INICIO, 1);
    await control(pagina, INICIO, 'Aceptarr', 0).click();
    await tecla(PRINCIPAL, 'BtFamilia', 'Entrantes').waitFor({state: 'visible', timeout: PLAZO});
    await esperaCiclo(programa);

    // 2. Table 5 of the hall on the list plan, which opens on the bar's
    // zone, the current table's.
    await control(pagina, PRINCIPAL, 'CmdPlaning').click();
    await aparece(tecla('FrmPlaningLista', 'BtZona', 'BARRA'));
    await tecla('FrmPlaningLista', 'BtZona', 'SALON').click();
    await aparece(tecla('FrmPlaningLista', 'BtMesa', 'Mesa 5\\s*Libre'));
    await mira('FrmPlaningLista', 2);
    await tecla('FrmPlaningLista', 'BtMesa', 'Mesa 5\\s*Libre').click();
    await modal('FrmPlaningLista').waitFor({state: 'detached', timeout: PLAZO});
    await esperaCiclo(programa);

    // 3. Two diners.
    await control(pagina, PRINCIPAL, 'CmdPax').click();
    await modal('FrmTecladoNumerico').waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, 'FrmTecladoNumerico', 'Numeros', 2).click();
    await pagina.waitForFunction(
      (el) => el.value === '2',
      await control(pagina, 'FrmTecladoNumerico', 'txtNumero').elementHandle(), {timeout: PLAZO});
    await mira('FrmTecladoNumerico', 3);
    await control(pagina, 'FrmTecladoNumerico', 'Aceptarr', 0).click();
    await modal('FrmTecladoNumerico').waitFor({state: 'detached', timeout: PLAZO});
    await esperaTexto(control(pagina, PRINCIPAL, 'CmdPax'), '2');
    await esperaCiclo(programa);

    // 4. The waiter on the picture screen.
    await control(pagina, PRINCIPAL, 'CmdOperador').click();
    await tecla('FrmCamareroGrafico', 'Nombres', 'ANA').waitFor({state: 'visible', timeout: PLAZO});
    await mira('FrmCamareroGrafico', 4);
    await tecla('FrmCamareroGrafico', 'Nombres', 'ANA').click();
    await modal('FrmCamareroGrafico').waitFor({state: 'detached', timeout: PLAZO});
    await esperaTexto(control(pagina, PRINCIPAL, 'Label2'), 'ANA');
    await esperaCiclo(programa);

    // 5. Two starters touched.
    await tecla(PRINCIPAL, 'BtFamilia', 'Entrantes').click();
    await tecla(PRINCIPAL, 'BtArticulo', 'Ensalada').click();
    await enRejilla('Ensalada');
    await tecla(PRINCIPAL, 'BtArticulo', 'Croquetas').click();
    await enRejilla('Croquetas');
    await mira(PRINCIPAL, 5);
    await esperaCiclo(programa);

    // 6. The menu of the day, one dish of each course.
    await tecla(PRINCIPAL, 'BtFamilia', 'Principales').click();
    await tecla(PRINCIPAL, 'BtArticulo', 'Menú día').click();
    await modal('FrmMenus').waitFor({state: 'visible', timeout: PLAZO});
    for (const [curso, plato] of [['PRIMEROS', 'Ensalada'], ['SEGUNDOS', 'Merluza'],
                                  ['POSTRES', 'Flan']]) {
      await tecla('FrmMenus', 'BtCurso', `${curso} 0/1`).click();
      await tecla('FrmMenus', 'BtPlato', plato).click();
      await aparece(tecla('FrmMenus', 'BtCurso', `${curso} 1/1`));
    }
    await mira('FrmMenus', 6);
    await control(pagina, 'FrmMenus', 'CmdAceptar').click();
    await modal('FrmMenus').waitFor({state: 'detached', timeout: PLAZO});
    await enRejilla('Menú Flan');
    await esperaCiclo(programa);

    // 7. The combination of the day (typed: its family has no key on this
    // till), its one component a paella.
    await control(pagina, PRINCIPAL, 'TxtCodigo').click();
    await pagina.keyboard.type('CB1', {delay: 20});
    await pagina.keyboard.press('Enter');
    await modal('FrmCombinacion').waitFor({state: 'visible', timeout: PLAZO});
    await tecla('FrmCombinacion', 'BtFamilia', 'Principales').click();
    await aparece(tecla('FrmCombinacion', 'BtArticulo', 'Paella'));
    await mira('FrmCombinacion', 7);
    await tecla('FrmCombinacion', 'BtArticulo', 'Paella').click();
    await modal('FrmCombinacion').waitFor({state: 'detached', timeout: PLAZO});
    await enRejilla('Paella');
    await esperaCiclo(programa);

    // 8. The entrecot, done "al punto".
    await tecla(PRINCIPAL, 'BtFamilia', 'Principales').click();
    await tecla(PRINCIPAL, 'BtArticulo', 'Entrecot').click();
    await modal('FrmCalificadores').waitFor({state: 'visible', timeout: PLAZO});
    await tecla('FrmCalificadores', 'BtCalificador', 'Al punto').click();
    await esperaTexto(control(pagina, 'FrmCalificadores', 'LblElegidos'), 'Al punto');
    await mira('FrmCalificadores', 8);
    await control(pagina, 'FrmCalificadores', 'CmdAceptar').click();
    await modal('FrmCalificadores').waitFor({state: 'detached', timeout: PLAZO});
    await enRejilla('Entrecot');
    await esperaCiclo(programa);

    // 9. To the kitchen: one slip with every dish, component and modifier.
    await control(pagina, PRINCIPAL, 'CmdCocina').click();
    await control(pagina, PRINCIPAL, 'List1')
      .locator('.elemento-lista', {hasText: 'Productos en su lugar de Preparación'})
      .waitFor({state: 'attached', timeout: PLAZO});
    const comanda = await esperaComanda(carpeta, 'COCINA');
    for (const linea of ['MESA 5 de SALON', '1 Ensalada', '1 Croquetas', 'PRIMEROS',
                         '1 Menú Ensalada', '1 Menú Merluza a la plancha', '1 Menú Flan',
                         '1 Paella', '1 Entrecot', '> Al punto']) {
      assert.ok(comanda.includes(linea), `"${linea}" on the slip:\n${comanda.join('\n')}`);
    }
    // The modifier goes under its dish.
    assert.equal(comanda[comanda.indexOf('1 Entrecot') + 1], '> Al punto', comanda.join('\n'));
    assert.equal(sql(carpeta, "SELECT count(*) FROM mesas WHERE NMESA = '5' AND cocina = 0"), '0');
    assert.equal(lineas(), ['5 101 2', '5 102 1', '5 201 1', '5 202 1', '5 203 1', '5 302 1',
                            '5 901 1'].join('\n'));
    assert.equal(ajenas(), '');
    await mira(PRINCIPAL, 9);
    await esperaCiclo(programa);

    // 10. The two starters to table 6 on the line-transfer form. Every line
    // of the table went to the kitchen: the waiter is asked whether to move
    // them all the same, and says yes.
    await control(pagina, PRINCIPAL, 'Command2').click();
    await aparece(tecla('FrmPlaningLista', 'BtMesa', 'Mesa 6\\s*Libre'));
    await mira('FrmPlaningLista', 10);
    await tecla('FrmPlaningLista', 'BtMesa', 'Mesa 6\\s*Libre').click();
    await modal('FrmPlaningLista').waitFor({state: 'detached', timeout: PLAZO});
    const traspaso = modal('FrmTraspasoLineas');
    const pregunta = modal('FrmMensaje');
    await pregunta.waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, 'FrmMensaje', 'LblMensaje')
      .filter({hasText: /impresos en su lugar de preparación\s*¿desea traspasarlos igualmente\?/})
      .waitFor({state: 'visible', timeout: PLAZO});
    await captura(pagina, 'ronda-11-pregunta.png');
    assert.deepEqual(await fueraDeSitio(pagina, 'FrmMensaje'), []);
    await control(pagina, 'FrmMensaje', 'Command1').click();
    await traspaso.waitFor({state: 'visible', timeout: PLAZO});
    for (const linea of ['Ensalada', 'Croquetas']) {
      await pagina.locator('[data-forma="FrmTraspasoLineas"][data-control="BtLinea"]:not(.oculto)',
                           {hasText: linea, hasNotText: 'Menú'}).click();
    }
    await aparece(control(pagina, 'FrmTraspasoLineas', 'CmdTraspasar'));
    await mira('FrmTraspasoLineas', 12);
    await control(pagina, 'FrmTraspasoLineas', 'CmdTraspasar').click();
    await modal('FrmTraspasoLineas').waitFor({state: 'detached', timeout: PLAZO});
    await esperaCiclo(programa);

    // The starters moved, each line still stored once.
    assert.equal(lineas(), ['5 101 1', '5 201 1', '5 202 1', '5 203 1', '5 302 1', '5 901 1',
                            '6 101 1', '6 102 1'].join('\n'));
    assert.equal(ajenas(), '');
  } catch (error) {
    throw conSalida(error, programa);
  } finally {
    await pagina.close();
    await para(programa);
  }
});

test('a recorded ticket taken back onto the table is cancelled, its lines back, and a second ' +
     'try is refused in a box that says why', async () => {
  const carpeta = nuevaInstalacion();
  // Ticket TA 8 of this till, a beer and a salad paid in cash.
  sql(carpeta, 'INSERT INTO VentasSinZeta (Año, Base, Cliente, Documento, Fecha, FormaPago, Hora, ' +
               'Importe, IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, ' +
               'CodImpresion, NumImpresion, Descuento, ImporteDescuento, DocumentoAnula) VALUES ' +
               "(2026, 9.27, '0', 'TA0000000000008', date('now'), 'CON', '12:30:00', 10.2, 0, " +
               "'16', 2, 8, 1, 'A', 'T', 0, 1, '0', 0, 0, 0, '0'); " +
               'INSERT INTO LineasVentasSinZeta (Cantidad, codigoarticulo, CodigoFamilia, ' +
               'DESCRIPCION, Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, ' +
               "IvaArticulo, Caja) VALUES (1, '401', '04', 'Caña', 'TA0000000000008', 1, 2.2, 1, " +
               "2.2, 'N', 10, 1), (1, '101', '01', 'Ensalada', 'TA0000000000008', 2, 8, 1, 8, " +
               "'N', 10, 1); " +
               "DELETE FROM ContadorDocumentos WHERE Codigo = 'TA'; " +
               "INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '8')");
  const programa = arranca(carpeta);
  const pagina = await abrePagina(await programa.direccion);
  const modal = (nombre) => pagina.locator(`.forma.modal[data-forma="${nombre}"]:not([hidden])`);
  const documento = () => pagina.locator(
    '[data-forma="frmopciones"][data-control="Documentos"]:not(.oculto)',
    {hasText: /TA0000000000008/});
  const rejilla = control(pagina, PRINCIPAL, 'Prueba');
  const traeTicket = async () => {
    await control(pagina, PRINCIPAL, 'CmdOpciones').click();
    await modal('frmopciones').waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, 'frmopciones', 'CmdTraerTicket').click();
    await documento().first().waitFor({state: 'visible', timeout: PLAZO});
  };
  try {
    await forma(pagina, PRINCIPAL).waitFor({state: 'visible', timeout: PLAZO});
    await esperaCiclo(programa);

    await traeTicket();
    assert.deepEqual(await fueraDeSitio(pagina, 'frmopciones'), []);
    await captura(pagina, 'traer-lista.png');
    await documento().first().click();
    await modal('frmopciones').waitFor({state: 'detached', timeout: PLAZO});
    for (const texto of ['Caña', 'Ensalada']) {
      await rejilla.locator('td', {hasText: new RegExp(`^${texto}$`)}).first()
        .waitFor({state: 'visible', timeout: PLAZO});
    }
    await captura(pagina, 'traer-mesa.png');
    // The lines were served: drawn green, as sent, the way they are recorded.
    const colores = await rejilla.locator('td[data-columna="1"]')
      .filter({hasText: /^(Caña|Ensalada)$/})
      .evaluateAll((tds) => tds.map((td) => getComputedStyle(td).color));
    assert.deepEqual(colores, ['rgb(0, 128, 0)', 'rgb(0, 128, 0)']);
    assert.equal(await control(pagina, PRINCIPAL, 'List1').locator('.elemento-lista')
      .filter({hasText: /Error/}).count(), 0);
    assert.equal(sql(carpeta, 'SELECT Documento, Importe FROM VentasSinZeta WHERE ' +
                              "DocumentoAnula = 'TA0000000000008'"), 'TA0000000000009|-10.2');
    assert.equal(sql(carpeta, "SELECT Importe FROM VentasSinZeta WHERE Documento = " +
                              "'TA0000000000008'"), '10.2');
    assert.equal(sql(carpeta, "SELECT Norden, Impreso FROM DefMesas WHERE nMesa = 16"), '0|0');
    await esperaCiclo(programa);

    // Once more: refused, the reason in a box in front of the sales screen.
    await traeTicket();
    await documento().first().click();
    await modal('MsgBox').waitFor({state: 'visible', timeout: PLAZO});
    await esperaTexto(control(pagina, 'MsgBox', 'LblPrompt'),
                      'No se puede traer datos, el documento esta anulado por TA0000000000009');
    assert.deepEqual(await fueraDeSitio(pagina, 'MsgBox'), []);
    await captura(pagina, 'traer-rehusado.png');
    await control(pagina, 'MsgBox', 'CmdOK').click();
    await modal('MsgBox').waitFor({state: 'detached', timeout: PLAZO});
    assert.equal(sql(carpeta, 'SELECT count(*) FROM VentasSinZeta'), '2');
    assert.equal(sql(carpeta, "SELECT count(*) FROM mesas WHERE NMESA = '16'"), '2');
  } catch (error) {
    throw conSalida(error, programa);
  } finally {
    await pagina.close();
    await para(programa);
  }
});

// A failure tells what the program printed.
function conSalida(error, programa) {
  if (error instanceof Error) error.message += `\n--- the program's output ---\n${programa.salida}`;
  return error;
}

async function textoEnPrograma(direccion, nombreForma, nombre) {
  const estado = await (await fetch(direccion + 'api/forms')).json();
  const f = estado.forms.find((x) => x.name === nombreForma);
  const c = f && f.controls.find((x) => x.name === nombre);
  return c ? c.text : undefined;
}

async function esperaHasta(lee, esperado) {
  const limite = Date.now() + PLAZO;
  let visto;
  while (Date.now() < limite) {
    visto = await lee();
    if (visto === esperado) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.equal(visto, esperado);
}

async function esperaTexto(localizador, texto) {
  await localizador.waitFor({state: 'visible', timeout: PLAZO});
  const limite = Date.now() + PLAZO;
  let visto = '';
  while (Date.now() < limite) {
    visto = (await localizador.textContent()) ?? '';
    if (visto === texto) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.equal(visto, texto);
}

// One cycle of the print station, run by itself: its countdown leaves "2"
// and starts from "2" again.
async function esperaCiclo(programa) {
  const direccion = await programa.direccion;
  const cuenta = async () => {
    const estado = await (await fetch(direccion + 'api/forms')).json();
    const f = estado.forms.find((x) => x.name === PRINCIPAL);
    const c = f && f.controls.find((x) => x.name === 'Label10');
    return c ? c.caption : undefined;
  };
  const limite = Date.now() + PLAZO;
  let visto;
  while (Date.now() < limite && (visto = await cuenta()) === '2') {
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.notEqual(visto, '2', 'the station counts down');
  await esperaHasta(cuenta, '2');
}

// The non-empty lines of the printer's one PDF slip, trimmed, once it is
// written.
async function esperaComanda(carpeta, impresora) {
  const carpetaPdf = path.join(carpeta, 'impresoras', impresora);
  const limite = Date.now() + PLAZO;
  let pdfs = [];
  while (Date.now() < limite) {
    pdfs = fs.readdirSync(carpetaPdf).filter((f) => f.endsWith('.pdf'));
    if (pdfs.length > 0) {
      try {
        const texto = execFileSync('pdftotext', ['-layout', path.join(carpetaPdf, pdfs[0]), '-'],
                                   {encoding: 'utf8', timeout: 30000, stdio: 'pipe'});
        if (texto.includes('\f')) break;
      } catch {
        // Still being written.
      }
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.deepEqual(pdfs.length, 1, `one slip for ${impresora}: ${pdfs.join(' ')}`);
  const texto = execFileSync('pdftotext', ['-layout', path.join(carpetaPdf, pdfs[0]), '-'],
                             {encoding: 'utf8', timeout: 30000});
  return texto.split('\n').map((l) => l.replace(/\s+/g, ' ').trim()).filter((l) => l !== '');
}

// The installation's daily logs, as text (they are Windows-1252).
function leeLog(carpeta) {
  const leido = new TextDecoder('windows-1252');
  return fs.readdirSync(carpeta).filter((f) => f.startsWith('log_impresoras_')).sort()
    .map((f) => leido.decode(fs.readFileSync(path.join(carpeta, f)))).join('\n');
}
