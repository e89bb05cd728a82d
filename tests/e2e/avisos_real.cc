/*
 * Gives the station tests their two ends: rows written into the installation's databases as SQL
 * text through inst.Sql, and printed results read back from the printers' folders. Slips are PDF
 * files, turned into text by pdftotext and then cut into trimmed lines that tests compare whole;
 * tickets are .prn files read as they are. The program under test works at its own pace, so
 * EsperaHasta polls for a result where a single look could come too early.
 */
#include "e2e/avisos_real.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "comun/programa_prueba.h"

namespace fs = std::filesystem;

namespace {

// Adds the quotes without doubling any inside, so the text must hold no apostrophe.
std::string Entre(const std::string& texto) { return "'" + texto + "'"; }

// Only spaces and tabs collapse, so "1 \t Agua" becomes "1 Agua". Newlines and form feeds pass
// through, because LineasDe and TextosPdf split on them.
std::string ColapsaBlancos(const std::string& entrada) {
  std::string texto;
  bool blanco = false;
  for (char c : entrada) {
    if (c == ' ' || c == '\t') {
      if (!blanco) texto += ' ';
      blanco = true;
    } else {
      texto += c;
      blanco = false;
    }
  }
  return texto;
}

}  // namespace

// ValoresAviso lists its values in exactly this order; a column added or moved here must change
// there too.
const char kColumnasAviso[] =
    "Nlinea, NMesa, Descripcion, Cantidad, Grupo, LugarPreparacion, Operador, FechaHora, "
    "Calificador1, TipoArticulo, DescripcionMesa, DescripcionLugar, TIPOORDEN, NLineaActualizar, "
    "NumeroPedido, Estado, Comensales, Codigo, Impreso";

std::string ValoresAviso(const Aviso& a) {
  // Tables up to 10 are SALON, 11 to 15 TERRAZA and the rest BARRA, so the default table 12 falls
  // in TERRAZA.
  const std::string zona = a.mesa <= 10 ? "SALON" : a.mesa <= 15 ? "TERRAZA" : "BARRA";
  // fecha_hora goes in unquoted so that SQLite evaluates it as an expression; quoted, its text
  // would be stored instead of a time. The final 0 is Impreso, which makes the notice one that
  // Pendientes counts.
  return "(1, " + std::to_string(a.mesa) + ", " + Entre(a.articulo) + ", " +
         std::to_string(a.cantidad) + ", '1', " + Entre(a.lugar) + ", 'ANA', " + a.fecha_hora +
         ", " + Entre(a.calificador1) + ", 'N', 'Mesa " + std::to_string(a.mesa) + "', " +
         Entre(zona) + ", " + std::to_string(a.tipo_orden) + ", " +
         std::to_string(a.linea_actualizar) + ", " + std::to_string(a.pedido) + ", 0, 2, " +
         Entre(a.codigo) + ", 0)";
}

std::string InsertaAviso(InstalacionReal& inst, const Aviso& a, const std::string& fichero) {
  // max(Id) is the new row's Id as long as no other process inserts a later notice between the two
  // statements.
  std::string id = inst.Sql(std::string("INSERT INTO avisococina (") + kColumnasAviso +
                                ") VALUES " + ValoresAviso(a) + "; SELECT max(Id) FROM avisococina",
                            fichero);
  // Drops the newline sqlite3 prints, so the Id can be pasted into another query, as Impreso does.
  id.erase(id.find_last_not_of('\n') + 1);
  return id;
}

std::string Impreso(InstalacionReal& inst, const std::string& id) {
  return inst.Sql("SELECT Impreso FROM avisococina WHERE Id = " + id);
}

std::string Pendientes(InstalacionReal& inst) {
  return inst.Sql("SELECT count(*) FROM avisococina WHERE Impreso = 0");
}

std::vector<fs::path> Comandas(const InstalacionReal& inst, const std::string& impresora) {
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::directory_iterator(inst.carpeta() + "/impresoras/" + impresora)) {
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  }
  // A directory is listed in no set order; sorting by path gives printing order because the names
  // sort that way.
  std::sort(pdfs.begin(), pdfs.end());
  return pdfs;
}

std::string TextoPdf(const fs::path& pdf) {
  return ColapsaBlancos(EjecutaPrograma({"pdftotext", "-layout", pdf.string(), "-"}, 30).texto);
}

std::vector<std::string> TextosPdf(const std::vector<fs::path>& pdfs) {
  // With no slips there is nothing to join, and a single one is read directly, its closing form
  // feed left in for LineasDe to trim.
  if (pdfs.empty()) return {};
  if (pdfs.size() == 1) return {TextoPdf(pdfs[0])};
  // Outside the printer's folder, where the program may be printing.
  const fs::path junto =
      fs::temp_directory_path() / ("zov_e2e_comandas_" + std::to_string(getpid()) + ".pdf");
  std::vector<std::string> argv = {"pdfunite"};
  for (const fs::path& p : pdfs) argv.push_back(p.string());
  argv.push_back(junto.string());
  const SalidaPrograma unidas = EjecutaPrograma(argv, 60);
  if (unidas.codigo != 0) throw std::runtime_error("pdfunite: " + unidas.texto);
  const std::string texto = TextoPdf(junto);
  fs::remove(junto);
  // pdftotext ends every page with a form feed.
  std::vector<std::string> paginas;
  size_t desde = 0;
  // Each form feed closes one page, so "a\fb\f" gives "a" and "b". Text n belongs to file n only
  // while each PDF has one page.
  for (size_t fin; (fin = texto.find('\f', desde)) != std::string::npos; desde = fin + 1) {
    paginas.push_back(texto.substr(desde, fin - desde));
  }
  return paginas;
}

std::vector<std::string> LineasDe(const std::string& texto) {
  std::vector<std::string> lineas;
  size_t desde = 0;
  // With <= an empty text still makes one pass, which adds nothing; a last line without a newline
  // ends at the text's size.
  while (desde <= texto.size()) {
    size_t fin = texto.find('\n', desde);
    if (fin == std::string::npos) fin = texto.size();
    std::string l = texto.substr(desde, fin - desde);
    const size_t primero = l.find_first_not_of(" \r\f");
    if (primero != std::string::npos) {
      lineas.push_back(l.substr(primero, l.find_last_not_of(" \r\f") - primero + 1));
    }
    desde = fin + 1;
  }
  return lineas;
}

// Compares whole lines, so "1 Ginebra" is not found in "11 Ginebra".
bool Contiene(const std::vector<std::string>& lineas, const std::string& texto) {
  return std::find(lineas.begin(), lineas.end(), texto) != lineas.end();
}

long Cuenta(const std::vector<std::string>& lineas, const std::string& texto) {
  return std::count(lineas.begin(), lineas.end(), texto);
}

bool EsperaHasta(const std::function<bool()>& condicion, std::chrono::milliseconds plazo) {
  const auto limite = std::chrono::steady_clock::now() + plazo;
  // The condition is tested before the clock, so it runs at least once even with a zero limit, and
  // once more after the last sleep. A slow condition can overrun the limit.
  while (!condicion()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void ParametroLocal(InstalacionReal& inst, const std::string& codigo, const std::string& valor) {
  const std::string local = inst.carpeta() + "/ParametrosLocales.mdb";
  // Deleting first leaves one row for the code whether or not the demo already had it.
  inst.Sql("DELETE FROM ParametrosLocales WHERE Codigo = '" + codigo + "'", local);
  inst.Sql("INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('" + codigo +
               "', '', '" + valor + "')",
           local);
}

void PlatoDeCocina(InstalacionReal& inst, const std::string& codigo, const std::string& descripcion,
                   int orden, const std::string& precio) {
  // precio is pasted as a bare number and needs a decimal point: "8,5" would count as two values
  // and the INSERT would fail.
  inst.Sql(
      "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
      "TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, "
      "Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, "
      "CodigoBarras, StockMax) VALUES ('" +
      codigo + "', '02', '" + descripcion + "', '" + descripcion + "', 'N', 1, " +
      std::to_string(orden) + ", 'COCINA', " + precio +
      ", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0)");
}

std::vector<std::string> TrabajosTicket(const InstalacionReal& inst) {
  std::vector<std::filesystem::path> nombres;
  const std::filesystem::path cola =
      std::filesystem::path(inst.carpeta()) / "tickets" / "TICKET CAJA";
  // The queue's folder may not exist yet, which counts as no jobs.
  if (std::filesystem::exists(cola)) {
    // A job the printer is still writing (a hidden temporary file) is not
    // a job yet: counted, it would shift every job after it.
    for (const auto& f : std::filesystem::directory_iterator(cola)) {
      if (f.path().extension() == ".prn") nombres.push_back(f.path());
    }
  }
  std::sort(nombres.begin(), nombres.end());
  std::vector<std::string> trabajos;
  for (const std::filesystem::path& n : nombres) trabajos.push_back(LeerTodo(n.string()));
  return trabajos;
}

std::string TicketCon(const InstalacionReal& inst, const std::string& texto) {
  std::string ticket;
  EsperaHasta(
      [&] {
        for (const std::string& t : TrabajosTicket(inst)) {
          // Later matches overwrite earlier ones, so the newest job present at the first
          // successful poll is kept.
          if (t.find(texto) != std::string::npos) ticket = t;
        }
        return !ticket.empty();
      },
      std::chrono::seconds(20));
  return ticket;
}

void LineasDeOtroTerminal(InstalacionReal& inst, int mesa, const std::string& operador,
                          const std::string& caja) {
  const std::string m = "'" + std::to_string(mesa) + "'";
  const std::string linea = ", '" + caja + "', ";
  // The lines are 8.5 and 2 x 1.8 = 3.6, 12.10 in all, with cocina at 1 and impreso at 0. operador
  // reaches only DefMesas; the lines themselves carry operator '1'. The UPDATE opens a table that
  // DefMesas already has and creates none.
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES (" +
      m + linea +
      "'101', 'Ensalada', 1, 8.5, 8.5, '4', 'COCINA', '01', '1', date('now'), '13:31:00', '0', "
      "0, 1, 0, 0, 0, 0, 0, 0, 'N', 10), (" +
      m + linea +
      "'403', 'Agua', 2, 1.8, 3.6, '0', 'BARRA', '04', '1', date('now'), '13:31:00', '0', 0, 1, "
      "0, 0, 0, 0, 0, 0, 'N', 10); "
      "UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '" +
      operador + "' WHERE nMesa = " + std::to_string(mesa) + ";");
}

std::string RegistroTexto(const InstalacionReal& inst) {
  std::string texto;
  for (const std::string& linea : inst.Log()) texto += linea + "\n";
  return texto;
}

void CajaSerieUnaCopia(InstalacionReal& inst) {
  // ParametroLocal replaces the earlier value, so a test may call this more than once or override
  // either setting afterwards.
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "NFACTURAS_EMITIRF1", "1");
}
