// Draws a saved state of the forms (muestra.json, or the file given) with
// the page of web/, without the program: for working on the page alone.
//   node tests/navegador/muestra.mjs [state.json] [capture.png]
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {abreNavegador} from './navegador.mjs';

const aqui = path.dirname(fileURLToPath(import.meta.url));
const web = path.join(aqui, '..', '..', 'web');
const estado = JSON.parse(fs.readFileSync(process.argv[2] || path.join(aqui, 'muestra.json'), 'utf8'));
const captura = process.argv[3] || 'muestra.png';
const tipos = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css'};

const {contexto, cierra} = await abreNavegador();
try {
  const pagina = contexto.pages()[0] || (await contexto.newPage());
  pagina.on('console', (m) => console.log('page:', m.text()));
  pagina.on('pageerror', (e) => console.log('page error:', e.message));
  await pagina.route('http://muestra.invalid/**', (ruta) => {
    const url = new URL(ruta.request().url());
    if (url.pathname === '/api/events') {
      console.log('events:', ruta.request().postData());
      return ruta.fulfill({status: 200, contentType: 'application/json', body: JSON.stringify(estado)});
    }
    const fichero = path.join(web, url.pathname === '/' ? 'index.html' : url.pathname);
    if (!fichero.startsWith(web) || !fs.existsSync(fichero)) return ruta.fulfill({status: 404});
    return ruta.fulfill({contentType: tipos[path.extname(fichero)], body: fs.readFileSync(fichero)});
  });
  await pagina.goto('http://muestra.invalid/?sin-conexion');
  await pagina.evaluate((e) => window.zovMuestra(e), estado);
  await pagina.screenshot({path: captura});
  console.log('saved', captura);
} finally {
  await cierra();
}
