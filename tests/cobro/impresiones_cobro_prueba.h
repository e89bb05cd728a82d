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
#include "core/programa.h"
#include "documentos/documento_cliente.h"
#include "documentos/pagina_documento.h"
#include "platform/settings_store.h"
#include "platform/variant.h"

// The documents a collection prints, as its real routes print them. A
// ticket port of the till (COM1, LPT1...) is a named pipe of the program
// folder, which keeps every ticket a road prints (a port's file holds the
// last job only), and its tickets are read back from its bytes; the page and slip printers'
// documents are seen at the designed documents' door, whose stand-in
// hands each document it gets to `pagina` when it prints ("pagina" and
// the type letter, or "slip") and answers that it printed.
class ImpresionesCobro {
 public:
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

  // The designed documents' door hands its documents to `pagina`.
  void Paginas(std::function<void(const std::string& que, const DocumentoCliente& d)> pagina) {
    ImpresionPagina& puerta = m_.p().Parte<ImpresionPagina>();
    puerta.ImprimeDocumentoPagina.ReemplazaEnPrueba(
        [pagina](const DocumentoCliente& d, const std::string&, JuegoDiseno, bool, bool) {
          pagina("pagina " + d.doc.TipoDocumento, d);
          return true;
        });
    puerta.ImprimirDocumentoMatricial.ReemplazaEnPrueba([pagina](const DocumentoCliente& d, bool) {
      pagina("slip", d);
      return true;
    });
  }

  // The tickets the ports printed since the last call, port by port in the
  // order they were set, each in the order printed.
  std::vector<Ticket> NuevosTickets() {
    std::vector<Ticket> tickets;
    for (int fd : puertos_) {
      std::string nuevos;
      char trozo[4096];
      for (ssize_t n; (n = ::read(fd, trozo, sizeof trozo)) > 0;) nuevos.append(trozo, n);
      for (Ticket& t : TicketsDe(nuevos)) tickets.push_back(std::move(t));
    }
    return tickets;
  }
  // The same as "ticket <code>" or "estrecho <code>".
  std::vector<std::string> Nuevos() {
    std::vector<std::string> vistos;
    for (const Ticket& t : NuevosTickets()) {
      vistos.push_back((t.estrecho ? "estrecho " : "ticket ") + t.codigo);
    }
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

  MesaEnPantalla& m_;
  std::vector<int> puertos_;
};

#endif  // ZOV_TESTS_COBRO_IMPRESIONES_COBRO_PRUEBA_H_
