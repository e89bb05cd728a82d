#ifndef ZOV_TESTS_E2E_AVISOS_REAL_H_
#define ZOV_TESTS_E2E_AVISOS_REAL_H_

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/instalacion_real.h"

// What the whole-program station tests share: kitchen notices written as a
// sales station writes them, the slips read back from the file printers.

// A kitchen notice of table 12's order 340, as the sales screen sends it.
struct Aviso {
  int mesa = 12;
  std::string articulo = "Ensalada";
  double cantidad = 2;
  std::string lugar = "COCINA";
  int pedido = 340;
  std::string codigo = "101";
  // An SQL expression for FechaHora.
  std::string fecha_hora = "datetime('now', 'localtime')";
  int tipo_orden = 0;
  int linea_actualizar = 0;
  std::string calificador1 = "";
};

// The row's values as the text of one "(...)" of an INSERT into avisococina
// with the columns of kColumnasAviso.
extern const char kColumnasAviso[];
std::string ValoresAviso(const Aviso& a);

// Inserts a pending notice, as a sales station writes it, into the main
// catalog (or the catalog file at `fichero`); its Id.
std::string InsertaAviso(InstalacionReal& inst, const Aviso& a, const std::string& fichero = "");

// The Impreso of a row, as sqlite3 prints it ("1\n").
std::string Impreso(InstalacionReal& inst, const std::string& id);

// The number of notices not yet printed, as sqlite3 prints it ("3\n").
std::string Pendientes(InstalacionReal& inst);

// The demo installation's two kitchen printers.
inline constexpr const char* kImpresoras[] = {"COCINA", "BARRA"};

// The PDF slips of a printer, in printing order.
std::vector<std::filesystem::path> Comandas(const InstalacionReal& inst,
                                            const std::string& impresora);

// The text of a PDF with every run of blanks collapsed to one blank.
std::string TextoPdf(const std::filesystem::path& pdf);

// The texts of many one-page PDFs, in their order, read in one pass (all
// joined into one document first); blanks collapsed as by TextoPdf.
std::vector<std::string> TextosPdf(const std::vector<std::filesystem::path>& pdfs);

// The non-empty lines of a slip's text, without their leading and trailing
// blanks.
std::vector<std::string> LineasDe(const std::string& texto);

bool Contiene(const std::vector<std::string>& lineas, const std::string& texto);
long Cuenta(const std::vector<std::string>& lineas, const std::string& texto);

// Polls the condition every 50 ms until it holds (true) or the time is up
// (false).
bool EsperaHasta(const std::function<bool()>& condicion, std::chrono::milliseconds plazo);

// A per-computer parameter of the installation (ParametrosLocales), set
// before the program starts.
void ParametroLocal(InstalacionReal& inst, const std::string& codigo, const std::string& valor);

// A dish of the main courses' family (02) cooked in the kitchen at 10 %
// VAT, its first tariff `precio`, shown `orden`-th on its family's keys.
void PlatoDeCocina(InstalacionReal& inst, const std::string& codigo, const std::string& descripcion,
                   int orden, const std::string& precio);

// The demo's till with series "A" and one copy of each bill.
void CajaSerieUnaCopia(InstalacionReal& inst);

// Lines put on a table as another terminal (till `caja`) puts them, a
// salad and two waters (12,10), the table opened for `operador`.
void LineasDeOtroTerminal(InstalacionReal& inst, int mesa, const std::string& operador = "1",
                          const std::string& caja = "2");

// The daily log, one line a line, for a failure's message.
std::string RegistroTexto(const InstalacionReal& inst);

// The jobs of the demo's ticket printer ("TICKET CAJA", a folder queue),
// oldest first.
std::vector<std::string> TrabajosTicket(const InstalacionReal& inst);
// The newest of those jobs that holds `texto`, waited for 20 seconds at
// most; "" when none came.
std::string TicketCon(const InstalacionReal& inst, const std::string& texto);

#endif  // ZOV_TESTS_E2E_AVISOS_REAL_H_
