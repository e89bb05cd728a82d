// A till driven only through its web door, in a real browser: "Minimizar"
// ticked on the panel keeps the sales screen within the browser's reach,
// where a sale is then rung up; and a wrong code on the drawer's, the
// exit's and the lock's keypads is said on the keypad itself.
//   node tests/navegador/claves.mjs <build folder> <path of zovedadoz>
// Screenshots go to <build folder>/capturas/claves-*.png.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test, {after} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath} from 'node:url';
import {control, pruebaNavegador, teclea, visible} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const banco = pruebaNavegador('claves.mjs');
const {carpetaBuild, binario, capturas, carpetas, hijos} = banco;
const PLAZO = 30000;
const PRINCIPAL = 'FrmVentasTactilSuper';


const sql = (fichero, orden) => banco.sql(fichero, orden).trim();

function instalacion() {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zov_claves_'));
  carpetas.push(carpeta);
  execFileSync(path.join(carpetaBuild, 'zovprepara'),
               ['--db', path.join(aqui, '..', '..', 'db'), '--carpeta', carpeta],
               {stdio: 'pipe', timeout: 60000});
  return carpeta;
}

const conPrograma = (carpeta, prueba) => banco.conPrograma(carpeta, prueba);

// The keypad's keys of a code, then its OK key, touched on the page.
async function tecleaClave(pagina, codigo) {
  for (const d of codigo) await control(pagina, 'FrmClave', 'Numeros', Number(d)).click();
  await control(pagina, 'FrmClave', 'Aceptarr', 0).click();
}

async function tituloClave(pagina, empieza) {
  const titulo = control(pagina, 'FrmClave', 'LblTitulo');
  await titulo.filter({hasText: empieza}).waitFor({state: 'visible', timeout: PLAZO});
  return (await titulo.innerText()).trim();
}

test('Minimizar ticked through the door keeps the sales screen, where a sale is rung up', async () => {
  const carpeta = instalacion();
  const base = path.join(carpeta, 'servidor', 'ZUPBASE.sqlite');
  const antes = Number(sql(base, 'SELECT count(*) FROM VentasSinZeta'));
  await conPrograma(carpeta, async (pagina) => {
    const minimizar = control(pagina, PRINCIPAL, 'Check1');
    await minimizar.click();
    // A station cycle at once (the countdown's touch), after which a
    // ticked "Minimizar" hides the window on a screen of its own.
    await control(pagina, PRINCIPAL, 'Label10').click();
    await pagina.waitForTimeout(1500);
    await control(pagina, PRINCIPAL, 'Label10').click();
    await pagina.waitForTimeout(1500);
    assert.ok(await visible(pagina, PRINCIPAL).isVisible(), 'the sales screen is still served');
    await pagina.screenshot({path: path.join(capturas, 'claves-minimizar.png')});
    // Unticked where it was ticked; then a beer, collected in cash.
    await minimizar.click();
    await teclea(pagina, '401\n');
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: 'Caña'}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, PRINCIPAL, 'CmdParcial').click();
    await control(pagina, 'FrmSeleccionLineasCobro', 'CmdAceptar').click();
    await control(pagina, 'FrmCobro', 'CmdContado').click();
    await control(pagina, 'FrmCobro', 'CmdAceptar').click();
    await visible(pagina, 'FrmCobro').waitFor({state: 'hidden', timeout: PLAZO});
    const inicio = Date.now();
    while (Number(sql(base, 'SELECT count(*) FROM VentasSinZeta')) === antes) {
      assert.ok(Date.now() - inicio < PLAZO, 'no sale recorded');
      await new Promise((r) => setTimeout(r, 200));
    }
    await pagina.screenshot({path: path.join(capturas, 'claves-minimizar-venta.png')});
  });
});

test('a wrong code on the drawer, exit and lock keypads is said on the keypad', async () => {
  const carpeta = instalacion();
  const locales = path.join(carpeta, 'ParametrosLocales.mdb');
  sql(locales, "DELETE FROM ParametrosLocales WHERE Codigo = 'CLAVECAJON'; " +
               "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) " +
               "VALUES ('CLAVECAJON', '', 'S')");
  await conPrograma(carpeta, async (pagina) => {
    // The drawer's keypad refuses the code and stays, saying so.
    await control(pagina, PRINCIPAL, 'CmdCaja').click();
    await tituloClave(pagina, 'CAJ');
    await tecleaClave(pagina, '1234');
    assert.equal(await tituloClave(pagina, 'Clave erronea'), 'Clave erronea');
    await pagina.screenshot({path: path.join(capturas, 'claves-cajon.png')});
    await tecleaClave(pagina, '');
    await visible(pagina, 'FrmClave').waitFor({state: 'hidden', timeout: PLAZO});

    // The exit's keypad: "Salir", "Apagar", no to the shutdown; an
    // operator's code is refused and the keypad that asks again says it.
    await control(pagina, PRINCIPAL, 'Command1').click();
    await control(pagina, 'FrmSalir', 'Command1').click();
    await control(pagina, 'FrmMensaje', 'Command2').click();
    await tituloClave(pagina, 'salir a Windows');
    await tecleaClave(pagina, '3333');
    assert.equal(await tituloClave(pagina, 'Clave erronea'), 'Clave erronea');
    await pagina.screenshot({path: path.join(capturas, 'claves-salida.png')});
    // The next key brings the prompt back; nothing typed goes back.
    await control(pagina, 'FrmClave', 'Numeros', 1).click();
    await tituloClave(pagina, 'salir a Windows');
    await control(pagina, 'FrmClave', 'Aceptarr', 1).click();
    await tecleaClave(pagina, '');
    await visible(pagina, 'FrmClave').waitFor({state: 'hidden', timeout: PLAZO});

    // The lock's keypad, until an advanced user's code.
    await control(pagina, PRINCIPAL, 'Command1').click();
    await control(pagina, 'FrmSalir', 'Command2').click();
    await control(pagina, 'FrmMensaje', 'Command1').click();
    await tituloClave(pagina, 'desbloquear');
    await tecleaClave(pagina, '5');
    assert.equal(await tituloClave(pagina, 'Clave erronea'), 'Clave erronea');
    await pagina.screenshot({path: path.join(capturas, 'claves-bloqueo.png')});
    await tecleaClave(pagina, '1111');
    await visible(pagina, 'FrmClave').waitFor({state: 'hidden', timeout: PLAZO});
    assert.ok(await visible(pagina, PRINCIPAL).isVisible());
  });
});

test('after a kitchen send the lock question waits untouched for its answer', async () => {
  const carpeta = instalacion();
  await conPrograma(carpeta, async (pagina) => {
    await teclea(pagina, '401\n');
    await control(pagina, PRINCIPAL, 'Prueba').locator('td', {hasText: 'Caña'}).first()
      .waitFor({state: 'visible', timeout: PLAZO});
    // Eaten here: no to the take-away question; the kitchen's notice is
    // listed.
    await control(pagina, PRINCIPAL, 'CmdCocina').click();
    await control(pagina, 'FrmMensaje', 'LblMensaje').filter({hasText: 'LLEVAR'})
      .waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, 'FrmMensaje', 'Command2').click();
    await control(pagina, PRINCIPAL, 'List1').filter({hasText: 'Productos en su lugar'})
      .waitFor({state: 'visible', timeout: PLAZO});
    await control(pagina, PRINCIPAL, 'Command1').click();
    await control(pagina, 'FrmSalir', 'Command2').click();
    const pregunta = control(pagina, 'FrmMensaje', 'LblMensaje')
      .filter({hasText: '¿Desea bloquear el equipo?'});
    await pregunta.waitFor({state: 'visible', timeout: PLAZO});
    await pagina.waitForTimeout(10000);
    assert.ok(await pregunta.isVisible(), 'the question answered itself');
    assert.ok(await control(pagina, 'FrmMensaje', 'Command2').isVisible(), 'its no key');
    assert.ok(!(await visible(pagina, 'FrmClave').isVisible()), 'the till is not locked');
    await pagina.screenshot({path: path.join(capturas, 'claves-pregunta-espera.png')});
    // No: the exit dialog is back, and its "Cancelar" leaves it.
    await control(pagina, 'FrmMensaje', 'Command2').click();
    await pregunta.waitFor({state: 'hidden', timeout: PLAZO});
    assert.ok(!(await visible(pagina, 'FrmClave').isVisible()), 'the till is not locked');
    await control(pagina, 'FrmSalir', 'Command3').click();
    await visible(pagina, 'FrmSalir').waitFor({state: 'hidden', timeout: PLAZO});
  });
});
