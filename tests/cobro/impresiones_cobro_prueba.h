#ifndef ZOV_TESTS_COBRO_IMPRESIONES_COBRO_PRUEBA_H_
#define ZOV_TESTS_COBRO_IMPRESIONES_COBRO_PRUEBA_H_

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/dinero.h"
#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "masterdata/tipos_iva.h"
#include "platform/page_printer_recording.h"
#include "platform/page_printer_wrapper.h"
#include "platform/settings_store.h"
#include "platform/variant.h"

// The documents a collection prints, as its real routes print them. A
// ticket port of the till (COM1, LPT1...) is a named pipe of the program
// folder, which keeps every ticket a road prints (a port's file holds the
// last job only), and its tickets and slip documents are read back from
// its bytes; the page printers' documents from the recording of the
// program's page printers.
class ImpresionesCobro {
 public:
  // A designed document as its paper reads: "pagina" and its type letter
  // on a page printer, or "slip" for the text grid on a slip printer; the
  // recorded sale its number names ("?" when none); in cents, its TOTAL,
  // the sum of its line amounts and the discount it shows; its rate rows
  // (entry 0 empty) with their rate, base, VAT and total.
  struct Documento {
    std::string que;
    std::string codigo;
    int64_t total = 0;
    int64_t lineas = 0;
    int64_t descuento = 0;
    std::vector<TotalesIva> filas;
  };

  // A ticket read back from a port: the wide or the narrow layout, the
  // recorded sale its document line names ("?" when none), and its text
  // from that line to the next ticket's.
  struct Ticket {
    bool estrecho = false;
    std::string codigo;
    std::string texto;
  };

  explicit ImpresionesCobro(MesaEnPantalla& m) : m_(m) {}
  ~ImpresionesCobro() {
    for (int fd : puertos_) ::close(fd);
  }
  ImpresionesCobro(const ImpresionesCobro&) = delete;
  ImpresionesCobro& operator=(const ImpresionesCobro&) = delete;

  // Port `nombre` printing into a pipe of its own from now on; the pipe is
  // read as the tickets are asked for.
  void Puerto(const std::string& nombre) {
    const std::string fichero = m_.inst().prueba().Fichero("puerto_" + nombre);
    ::unlink(fichero.c_str());
    if (::mkfifo(fichero.c_str(), 0666) != 0) throw std::runtime_error("mkfifo " + fichero);
    // Held open for reading, so a job opens it at once.
    const int fd = ::open(fichero.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("open " + fichero);
    m_.p().Ajustes().Save(kAplicacionAjustes, "Puertos", nombre, fichero);
    puertos_.push_back(fd);
  }

  // The designed documents from now on: the invoice layout below, on the
  // page printers (a default one installed takes every name not
  // installed) and as text grids on the slip printer, whose port `slip`
  // becomes a pipe (set before the ticket ports, its documents are read
  // first). The layout's numbers are characters on the grid: the type and
  // number on the first row, each line's "L" and amount, the TOTAL, the
  // discount, and each rate's base and VAT under "IVA". `impreso`, when
  // given, is called each time a page printer has taken a document, with
  // that document, so a test sees it in order with what else happened.
  void Documentos(const std::string& slip, std::function<void(const Documento&)> impreso = {}) {
    ConjuntoFormato& f = m_.p().Parte<FormatosDocumento>().FormatoFactura;
    f.Dimensiones = {.AnchoPapel = 40, .CabeceraAlto = 2, .CuerpoAlto = 40, .PieAlto = 12};
    Pon(f.CamposCabecera,
        {{"TIPODOCUMENTO", "", 0, 1, 0, false}, {"NDOCUMENTO", "", 10, 1, 0, false}});
    Pon(f.CamposCuerpo, {{"TEXTO", "L", 0, 0, 0, false}, {"IMPORTE", "", 20, 0, 10, true}});
    Pon(f.CamposPie, {{"TEXTO", "TOTAL", 0, 0, 0, false},
                      {"TOTAL", "", 20, 0, 10, true},
                      {"DESCUENTO", "Dto", 0, 1, 0, false},
                      {"TEXTO", "IVA", 0, 2, 0, false},
                      {"BASE", "", 0, 3, 12, true},
                      {"IVA", "", 15, 3, 16, false}});
    grabacion_ = std::make_shared<platform::PrinterRecording>();
    grabacion_->AddPrinter("Predeterminada");
    m_.inst().prueba().CambiaImpresoras(std::make_unique<ListaAvisada>(
        platform::NewRecordingPrinterList(grabacion_), [this, impreso] {
          paginas_.push_back(DeTextos("pagina", grabacion_->documents().back().Texts()));
          if (impreso) impreso(paginas_.back());
        }));
    if (!slip.empty()) Puerto(slip);
  }

  // A page printer installed under that name beside the default one
  // (after Documentos): the collection's documents for it print on it,
  // not wait for it.
  void Instala(const std::string& impresora) { grabacion_->AddPrinter(impresora); }

  // The designed documents printed since the last call: the page
  // printers' in the order taken, then the slip printers'.
  std::vector<Documento> NuevosDocumentos() {
    Lee();
    std::vector<Documento> documentos = std::move(paginas_);
    paginas_.clear();
    for (Documento& d : slips_) documentos.push_back(std::move(d));
    slips_.clear();
    return documentos;
  }

  // The tickets the ports printed since the last call, port by port in the
  // order they were set, each in the order printed.
  std::vector<Ticket> NuevosTickets() {
    Lee();
    std::vector<Ticket> tickets = std::move(tickets_);
    tickets_.clear();
    vistos_.clear();
    return tickets;
  }
  // The tickets and slip documents the ports printed since the last call,
  // in the same order, as "ticket <code>", "estrecho <code>" or
  // "slip <code>"; the slip documents are taken as NuevosDocumentos would.
  std::vector<std::string> Nuevos() {
    Lee();
    std::vector<std::string> vistos = std::move(vistos_);
    vistos_.clear();
    tickets_.clear();
    slips_.clear();
    return vistos;
  }

 private:
  // A document line: the type's name, ":" (": " on the narrow ticket) and
  // the number; the wide ticket puts a blank before it.
  struct Etiqueta {
    size_t posicion;
    size_t fin;
    std::string tipo;
    std::string numero;
    bool estrecho;
  };

  std::vector<Ticket> TicketsDe(const std::string& bytes) {
    const AjustesDocumentos& a = m_.p().Parte<AjustesDocumentos>();
    std::vector<Etiqueta> etiquetas;
    for (const auto& [nombre, tipo] : std::vector<std::pair<std::string, std::string>>{
             {a.TextoDocT, "T"}, {a.TextoDocF, "F"}, {a.TextoDocA, "A"}}) {
      for (size_t i = bytes.find(nombre + ":"); i != std::string::npos;
           i = bytes.find(nombre + ":", i + 1)) {
        size_t j = i + nombre.size() + 1;
        if (j < bytes.size() && bytes[j] == ' ') ++j;
        // A declared document prints the series it is declared under before
        // its number ("Ticket:TA/8"); that series is its type and the till's.
        if (const size_t barra = bytes.find('/', j); barra != std::string::npos && barra > j &&
                                                     barra - j <= 2 &&
                                                     bytes.compare(j, tipo.size(), tipo) == 0) {
          j = barra + 1;
        }
        size_t k = j;
        while (k < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[k]))) ++k;
        if (k == j) continue;
        etiquetas.push_back({i, k, tipo, bytes.substr(j, k - j), i == 0 || bytes[i - 1] != ' '});
      }
    }
    std::sort(etiquetas.begin(), etiquetas.end(),
              [](const Etiqueta& x, const Etiqueta& y) { return x.posicion < y.posicion; });
    std::vector<Ticket> tickets;
    for (size_t n = 0; n < etiquetas.size(); ++n) {
      const Etiqueta& e = etiquetas[n];
      const size_t hasta = n + 1 < etiquetas.size() ? etiquetas[n + 1].posicion : bytes.size();
      std::string codigo =
          m_.Valor("SELECT Documento FROM VentasSinZeta WHERE Tipo = ? AND Numero = ?",
                   {platform::Variant(e.tipo), platform::Variant(int64_t{std::stoll(e.numero)})});
      tickets.push_back(
          {e.estrecho, codigo == "-" ? "?" : codigo, bytes.substr(e.posicion, hasta - e.posicion)});
    }
    return tickets;
  }

  // A layout element: type, text, column, row, width, number.
  struct Elemento {
    const char* tipo;
    const char* texto;
    double columna;
    double fila;
    double alto;
    bool numero;
  };
  static void Pon(CamposFormato& campos, const std::vector<Elemento>& elementos) {
    campos.Dimensiona(static_cast<int>(elementos.size()));
    for (size_t i = 0; i < elementos.size(); ++i) {
      CampoFormato& c = campos.Elemento(static_cast<int>(i) + 1);
      c.TipoDato = elementos[i].tipo;
      c.Texto = elementos[i].texto;
      c.Columna = elementos[i].columna;
      c.Fila = elementos[i].fila;
      c.Alto = elementos[i].alto;
      c.EsNumero = elementos[i].numero;
      c.Fuente = "Arial";
      c.Tamano = 9;
    }
  }

  // The recording's printers, each telling when it has taken a document.
  class ListaAvisada : public platform::PrinterList {
   public:
    ListaAvisada(std::unique_ptr<platform::PrinterList> lista, std::function<void()> tomado)
        : lista_(std::move(lista)), tomado_(std::move(tomado)) {}
    std::vector<std::string> DeviceNames() override { return lista_->DeviceNames(); }
    std::unique_ptr<platform::PagePrinter> Open(const std::string& nombre) override {
      return std::make_unique<Avisada>(lista_->Open(nombre), tomado_);
    }
    std::unique_ptr<platform::PagePrinter> OpenDefault() override {
      return std::make_unique<Avisada>(lista_->OpenDefault(), tomado_);
    }

   private:
    class Avisada : public platform::PagePrinterWrapper {
     public:
      Avisada(std::unique_ptr<platform::PagePrinter> impresora, std::function<void()> tomado)
          : PagePrinterWrapper(std::move(impresora)), tomado_(std::move(tomado)) {}
      void EndDoc() override {
        PagePrinterWrapper::EndDoc();
        tomado_();
      }

     private:
      std::function<void()> tomado_;
    };
    std::unique_ptr<platform::PrinterList> lista_;
    std::function<void()> tomado_;
  };

  // Cents of an amount as printed ("12,34", "-1,10 €"): its sign, digits
  // and decimal comma.
  static int64_t Importe(const std::string& texto) {
    std::string cifras;
    for (char c : texto) {
      if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') cifras += c;
      if (c == ',') cifras += '.';
    }
    return cifras.empty() ? 0 : ACentimos(std::stod(cifras));
  }

  // A document from its texts in order (a page's, or a grid's cells): the
  // type's name and the number after it, each "L" and its amount, "TOTAL"
  // and its amount, "Dto ...%  -<amount>", and after "IVA" the rates' bases
  // and their "<VAT> al <rate>%", each k-th base with the k-th VAT.
  Documento DeTextos(const std::string& que, const std::vector<std::string>& crudos) {
    const AjustesDocumentos& a = m_.p().Parte<AjustesDocumentos>();
    std::vector<std::string> textos;
    for (const std::string& t : crudos) {
      const size_t i = t.find_first_not_of(' ');
      if (i != std::string::npos) textos.push_back(t.substr(i, t.find_last_not_of(' ') + 1 - i));
    }
    Documento d;
    d.que = que;
    d.codigo = "?";
    std::vector<int64_t> bases;
    std::vector<std::pair<double, int64_t>> cuotas;
    bool tipos = false;
    for (size_t i = 0; i < textos.size(); ++i) {
      const std::string& t = textos[i];
      const bool hay = i + 1 < textos.size();
      std::string tipo = t == "Ticket" || t == a.TextoDocT    ? "T"
                         : t == "Factura" || t == a.TextoDocF ? "F"
                         : t == "Albaran" || t == a.TextoDocA ? "A"
                                                              : "";
      if (!tipo.empty() && hay && d.codigo == "?") {
        const std::string& n = textos[i + 1];
        size_t j = n.size();
        while (j > 0 && std::isdigit(static_cast<unsigned char>(n[j - 1]))) --j;
        if (j < n.size()) {
          if (que == "pagina") d.que = "pagina " + tipo;
          d.codigo = m_.Valor(
              "SELECT Documento FROM VentasSinZeta WHERE Tipo = ? AND Numero = ?",
              {platform::Variant(tipo), platform::Variant(int64_t{std::stoll(n.substr(j))})});
          if (d.codigo == "-") d.codigo = "?";
        }
        ++i;
      } else if (t == "L" && hay) {
        d.lineas += Importe(textos[++i]);
      } else if (t == "TOTAL" && hay) {
        d.total = Importe(textos[++i]);
      } else if (t.rfind("Dto ", 0) == 0 && t.find("%  -") != std::string::npos) {
        d.descuento = -Importe(t.substr(t.find("%  -") + 3));
      } else if (t.rfind("Dto ", 0) == 0 && hay && textos[i + 1].rfind("-", 0) == 0) {
        d.descuento = -Importe(textos[++i]);
      } else if (t == "IVA") {
        tipos = true;
      } else if (tipos && t.find(" al ") != std::string::npos && t.back() == '%') {
        cuotas.emplace_back(std::stod(t.substr(t.find(" al ") + 4)),
                            Importe(t.substr(0, t.find(" al "))));
      } else if (tipos) {
        bases.push_back(Importe(t));
      }
    }
    d.filas.assign(1, TotalesIva{});
    for (size_t k = 0; k < cuotas.size() && k < bases.size(); ++k) {
      TotalesIva f;
      f.CodigoIva = cuotas[k].first;
      f.Base = AEuros(bases[k]);
      f.Cuota = AEuros(cuotas[k].second);
      f.Total = AEuros(bases[k] + cuotas[k].second);
      d.filas.push_back(f);
    }
    return d;
  }

  // A slip document's rows, its printer's control sequences taken out,
  // each row cut into its values where two blanks or more part them.
  Documento DeRejilla(const std::string& bytes) {
    std::vector<std::string> textos;
    std::string fila;
    const auto corta = [&] {
      size_t i = 0;
      while (i < fila.size()) {
        const size_t inicio = fila.find_first_not_of(' ', i);
        if (inicio == std::string::npos) break;
        size_t fin = fila.find("  ", inicio);
        if (fin == std::string::npos) fin = fila.size();
        textos.push_back(fila.substr(inicio, fin - inicio));
        i = fin;
      }
      fila.clear();
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\x1b') {
        i += i + 1 < bytes.size() && bytes[i + 1] == 'c' ? 3 : 2;
      } else if (c == '\n') {
        corta();
      } else if (c != '\r') {
        fila += c;
      }
    }
    corta();
    return DeTextos("slip", textos);
  }

  // Reads what the ports printed: a slip document runs from ESC c 0 4 to
  // ESC c 0 2; the rest are tickets.
  void Lee() {
    static const std::string kInicioSlip(
        "\x1b"
        "c0\x04",
        4);
    static const std::string kFinSlip(
        "\x1b"
        "c0\x02",
        4);
    for (int fd : puertos_) {
      std::string nuevos;
      char trozo[4096];
      for (ssize_t n; (n = ::read(fd, trozo, sizeof trozo)) > 0;) nuevos.append(trozo, n);
      size_t i = 0;
      while (i < nuevos.size()) {
        const size_t slip = nuevos.find(kInicioSlip, i);
        for (Ticket& t : TicketsDe(
                 nuevos.substr(i, slip == std::string::npos ? std::string::npos : slip - i))) {
          vistos_.push_back((t.estrecho ? "estrecho " : "ticket ") + t.codigo);
          tickets_.push_back(std::move(t));
        }
        if (slip == std::string::npos) break;
        const size_t fin = nuevos.find(kFinSlip, slip);
        const size_t hasta = fin == std::string::npos ? nuevos.size() : fin + kFinSlip.size();
        slips_.push_back(DeRejilla(nuevos.substr(slip, hasta - slip)));
        vistos_.push_back("slip " + slips_.back().codigo);
        i = hasta;
      }
    }
  }

  MesaEnPantalla& m_;
  std::vector<int> puertos_;
  std::shared_ptr<platform::PrinterRecording> grabacion_;
  std::vector<Documento> paginas_;
  std::vector<Documento> slips_;
  std::vector<Ticket> tickets_;
  std::vector<std::string> vistos_;
};

#endif  // ZOV_TESTS_COBRO_IMPRESIONES_COBRO_PRUEBA_H_
