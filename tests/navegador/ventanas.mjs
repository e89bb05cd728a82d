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
// form before anybody could type).
function sinClaveInicio(carpeta) {
  fs.appendFileSync(path.join(carpeta, 'ZupRestaurantes.ini'),
                    '\n[ZupRestaurantes\\Instalacion]\nClaveInicio=\n');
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
    await pagina.waitForFunction(
      (el) => el.value === '1111', await codigo.elementHandle(), {timeout: PLAZO});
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

test('beyond loopback the page asks for the key once and then keeps its session', async () => {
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
