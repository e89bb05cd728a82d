#include "limite_ciclo.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/page_printer_fonts.h"

namespace {

// The intake's query and the marking's statements as the embedded server
// runs them: its markers numbered, the date bound as its stored text.
constexpr char kLectura[] =
    "select * from avisococina where lugarpreparacion <> '' and impreso=0 and (id > ?1 or "
    "FECHAHORA > ?2) order by id ";
constexpr char kMarcaNormal[] =
    "update avisococina set impreso=1 where id=?1 and impreso=0 and (estado=0 or estado is null)";
constexpr char kMarcaConEstado[] =
    "update avisococina set impreso=1 where id=?1 and impreso=0 and estado=?2";
// A slip's claim, a row at a time, and its release with the marking: a
// station whose zones overlap another's cannot print a slip it has not
// claimed first (the claim committed before the slip goes out), nor mark
// a row whose claim is no longer its own.
constexpr char kReclama[] =
    "insert into AvisoCocinaReclamos (IdAviso, Puesto, Hora) values (?1, ?2, ?3)";
constexpr char kSuelta[] = "delete from AvisoCocinaReclamos where IdAviso=?1 and Puesto=?2";
constexpr char kPuesto[] = "limite";
constexpr char kCuentaEnvio[] =
    "update DefMesas set cantidadenviococina = coalesce(cantidadenviococina, 0) + 1 where "
    "nmesa = ?1";

class Sentencia {
 public:
  Sentencia(ConexionCatalogo& c, const char* sql) : c_(c) {
    if (sqlite3_prepare_v2(c_.db(), sql, -1, &s_, nullptr) != SQLITE_OK) c_.Falla(sql);
  }
  ~Sentencia() { sqlite3_finalize(s_); }
  Sentencia(const Sentencia&) = delete;
  Sentencia& operator=(const Sentencia&) = delete;

  sqlite3_stmt* s() { return s_; }
  // Runs a statement without rows to its end; returns the rows it changed.
  int Ejecuta() {
    const int rc = sqlite3_step(s_);
    sqlite3_reset(s_);
    if (rc != SQLITE_DONE) c_.Falla(sqlite3_sql(s_));
    return sqlite3_changes(c_.db());
  }

 private:
  ConexionCatalogo& c_;
  sqlite3_stmt* s_ = nullptr;
};

// A column's value as read.
struct Valor {
  int tipo = SQLITE_NULL;
  int64_t entero = 0;
  double real = 0;
  std::string texto;
};

struct FilaLeida {
  int64_t id = 0;
  bool estado_nulo = true;
  int64_t estado = 0;
  std::vector<Valor> columnas;
};

struct PedidoLeido {
  int64_t mesa = 0;
  std::vector<FilaLeida> filas;
};

int Columna(sqlite3_stmt* s, const char* nombre) {
  for (int i = 0; i < sqlite3_column_count(s); ++i) {
    if (strcasecmp(sqlite3_column_name(s, i), nombre) == 0) return i;
  }
  throw std::runtime_error(std::string("no column ") + nombre);
}

Valor LeeValor(sqlite3_stmt* s, int i) {
  Valor v;
  v.tipo = sqlite3_column_type(s, i);
  if (v.tipo == SQLITE_INTEGER) {
    v.entero = sqlite3_column_int64(s, i);
  } else if (v.tipo == SQLITE_FLOAT) {
    v.real = sqlite3_column_double(s, i);
  } else if (v.tipo != SQLITE_NULL) {
    const auto* texto = static_cast<const char*>(sqlite3_column_blob(s, i));
    v.texto.assign(texto ? texto : "", static_cast<size_t>(sqlite3_column_bytes(s, i)));
  }
  return v;
}

// The pending rows, every column copied out, grouped by order in the order
// each order's first row was read.
std::vector<PedidoLeido> LeePendientes(ConexionCatalogo& c, int64_t desde,
                                       const std::string& ayer) {
  Sentencia lectura(c, kLectura);
  sqlite3_stmt* s = lectura.s();
  sqlite3_bind_int64(s, 1, desde);
  sqlite3_bind_text(s, 2, ayer.c_str(), -1, SQLITE_TRANSIENT);
  const int columnas = sqlite3_column_count(s);
  const int id = Columna(s, "Id");
  const int mesa = Columna(s, "NMesa");
  const int pedido = Columna(s, "NumeroPedido");
  const int estado = Columna(s, "Estado");
  std::vector<PedidoLeido> pedidos;
  std::map<double, size_t> por_numero;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    FilaLeida fila;
    fila.columnas.reserve(static_cast<size_t>(columnas));
    for (int i = 0; i < columnas; ++i) fila.columnas.push_back(LeeValor(s, i));
    fila.id = sqlite3_column_int64(s, id);
    fila.estado_nulo = sqlite3_column_type(s, estado) == SQLITE_NULL;
    fila.estado = sqlite3_column_int64(s, estado);
    const auto [donde, nuevo] =
        por_numero.emplace(sqlite3_column_double(s, pedido), pedidos.size());
    if (nuevo) {
      pedidos.emplace_back();
      pedidos.back().mesa = sqlite3_column_int64(s, mesa);
    }
    pedidos[donde->second].filas.push_back(std::move(fila));
  }
  if (rc != SQLITE_DONE) c.Falla(kLectura);
  return pedidos;
}

double MmAPuntos(double mm) { return mm * 72.0 / 25.4; }
double TwipsAMm(double twips) { return twips * 25.4 / 1440.0; }

cairo_status_t AnadeBytes(void* destino, const unsigned char* datos, unsigned int bytes) {
  static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(datos), bytes);
  return CAIRO_STATUS_SUCCESS;
}

struct FuenteMedida {
  platform::PrinterFont fuente;
  double ascenso = 0;
  double alto = 0;
};

// Makes the font cr's current one, sized for a user space in twips.
void UsaFuente(cairo_t* cr, const platform::PrinterFont& fuente) {
  cairo_select_font_face(cr, platform::FontFamilyFor(fuente.name).c_str(), CAIRO_FONT_SLANT_NORMAL,
                         fuente.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, fuente.size * platform::kTwipsPerPoint);
}

// The measures of a font: taken on cr the first time the round uses it.
const FuenteMedida& Medida(cairo_t* cr, const platform::PrinterFont& fuente,
                           std::vector<FuenteMedida>& medidas) {
  for (const FuenteMedida& m : medidas) {
    if (m.fuente == fuente) return m;
  }
  UsaFuente(cr, fuente);
  cairo_font_extents_t e;
  cairo_font_extents(cr, &e);
  medidas.push_back({fuente, e.ascent, e.ascent + e.descent});
  return medidas.back();
}

// The slip as PDF, drawn by cairo alone: the page of the paper's width and
// as long as what is printed on it, every text and rule of the program's
// slip at its place, a font chosen only when it changes.
std::string DibujaComanda(const platform::PrintedDocument& comanda,
                          std::vector<FuenteMedida>& medidas) {
  const platform::Paper& papel = comanda.paper;
  const double ancho = MmAPuntos(papel.width_mm);
  std::string pdf;
  cairo_surface_t* superficie =
      cairo_pdf_surface_create_for_stream(AnadeBytes, &pdf, ancho, MmAPuntos(10));
  cairo_pdf_surface_set_metadata(superficie, CAIRO_PDF_METADATA_TITLE, comanda.printer.c_str());
  cairo_t* cr = cairo_create(superficie);
  cairo_font_options_t* opciones = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opciones, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opciones, CAIRO_HINT_STYLE_NONE);
  for (const platform::PrintedPage& pagina : comanda.pages) {
    cairo_save(cr);
    cairo_scale(cr, 1 / platform::kTwipsPerPoint, 1 / platform::kTwipsPerPoint);
    cairo_set_font_options(cr, opciones);
    // The page's length must be known before anything is drawn on it.
    double mas_bajo = 0;
    for (const platform::PageItem& item : pagina.items) {
      mas_bajo = std::max(mas_bajo, item.kind == platform::PageItem::Kind::kLine
                                        ? std::max(item.y, item.y2) + 5
                                        : item.y + Medida(cr, item.font, medidas).alto);
    }
    const double largo = papel.length_mm > 0
                             ? papel.length_mm
                             : std::max(10.0, papel.top_mm + TwipsAMm(mas_bajo) + papel.bottom_mm);
    cairo_pdf_surface_set_size(superficie, ancho, MmAPuntos(largo));
    cairo_translate(cr, platform::MillimetresToTwips(papel.left_mm),
                    platform::MillimetresToTwips(papel.top_mm));
    cairo_rectangle(cr, 0, 0,
                    platform::MillimetresToTwips(papel.width_mm - papel.left_mm - papel.right_mm),
                    platform::MillimetresToTwips(largo - papel.top_mm - papel.bottom_mm));
    cairo_clip(cr);
    cairo_set_line_width(cr, 10);
    const platform::PrinterFont* fuente = nullptr;
    double ascenso = 0;
    platform::Color color = 0;
    for (const platform::PageItem& item : pagina.items) {
      if (item.color != color) {
        color = item.color;
        cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                             ((color >> 16) & 0xFF) / 255.0);
      }
      if (item.kind == platform::PageItem::Kind::kLine) {
        cairo_move_to(cr, item.x, item.y);
        cairo_line_to(cr, item.x2, item.y2);
        cairo_stroke(cr);
        continue;
      }
      if (fuente == nullptr || !(*fuente == item.font)) {
        UsaFuente(cr, item.font);
        ascenso = Medida(cr, item.font, medidas).ascenso;
        fuente = &item.font;
      }
      cairo_move_to(cr, item.x, item.y + ascenso);
      cairo_show_text(cr, item.text.c_str());
    }
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_font_options_destroy(opciones);
  cairo_status_t estado = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(superficie);
  if (estado == CAIRO_STATUS_SUCCESS) estado = cairo_surface_status(superficie);
  cairo_surface_destroy(superficie);
  if (estado != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(estado));
  }
  return pdf;
}

// Raises errno's text about `ruta`.
[[noreturn]] void FallaSistema(const std::string& ruta) {
  throw std::runtime_error(ruta + ": " + std::strerror(errno));
}

// Closes and removes the temporary file, then raises errno's text.
[[noreturn]] void FallaFichero(const std::string& ruta, int fd) {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  ::unlink(ruta.c_str());
  throw std::runtime_error(ruta + ": " + std::strerror(error));
}

// The document written as the file printer writes it: under a hidden
// temporary name, then renamed to its number; its bytes synced before the
// rename and the folder (`carpeta_fd`) after it.
void GuardaPdf(const std::string& carpeta, int carpeta_fd, long numero, const std::string& pdf) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "%06ld.pdf", numero);
  const std::string temporal = carpeta + "/.documento-" + nombre + ".tmp";
  const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) FallaFichero(temporal, fd);
  size_t escritos = 0;
  while (escritos < pdf.size()) {
    const ssize_t n = ::write(fd, pdf.data() + escritos, pdf.size() - escritos);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FallaFichero(temporal, fd);
    escritos += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) FallaFichero(temporal, fd);
  ::close(fd);
  if (::rename(temporal.c_str(), (carpeta + "/" + nombre).c_str()) != 0) {
    FallaFichero(temporal, -1);
  }
  if (::fsync(carpeta_fd) != 0) FallaSistema(carpeta);
}

// Syncs the catalog's write-ahead log, where the commits at synchronous
// NORMAL wait: the claims' syncs ride on the marking's.
void SincronizaRegistro(ConexionCatalogo& c) {
  sqlite3_file* registro = nullptr;
  if (sqlite3_file_control(c.db(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &registro) != SQLITE_OK ||
      registro == nullptr || registro->pMethods == nullptr) {
    throw std::runtime_error("the catalog has no write-ahead log open");
  }
  if (registro->pMethods->xSync(registro, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
    c.Falla("sync of the write-ahead log");
  }
}

}  // namespace

LimiteCiclo::LimiteCiclo(const std::string& catalogo,
                         std::vector<platform::PrintedDocument> comandas)
    : catalogo_(catalogo),
      comandas_(std::move(comandas)),
      carpeta_fd_(::open(carpeta_.ruta().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (carpeta_fd_ < 0) FallaSistema(carpeta_.ruta());
}

LimiteCiclo::~LimiteCiclo() { ::close(carpeta_fd_); }

double LimiteCiclo::Mide(int64_t desde, const std::string& ayer,
                         [[maybe_unused]] Sincronia sincronia) {
  const auto inicio = std::chrono::steady_clock::now();
  size_t leidas = 0;
  int marcadas = 0;
  {
    // Opened and closed within the round, as the station must: it holds
    // no handle on the catalog between its cycles. The schema is read at
    // the first statement prepared.
    ConexionCatalogo conexion(catalogo_);
    // Every commit of this connection is a claim or a marking.
    conexion.Ejecuta("PRAGMA synchronous = NORMAL");
    const std::vector<PedidoLeido> pedidos = LeePendientes(conexion, desde, ayer);
    if (!comandas_.empty() && comandas_.size() != pedidos.size()) {
      throw std::runtime_error(std::to_string(pedidos.size()) + " orders read for " +
                               std::to_string(comandas_.size()) + " slips");
    }
    Sentencia empieza(conexion, "BEGIN");
    Sentencia confirma(conexion, "COMMIT");
    Sentencia marca_normal(conexion, kMarcaNormal);
    Sentencia marca_con_estado(conexion, kMarcaConEstado);
    Sentencia cuenta_envio(conexion, kCuentaEnvio);
    Sentencia reclama(conexion, kReclama);
    Sentencia suelta(conexion, kSuelta);
    sqlite3_bind_text(reclama.s(), 2, kPuesto, -1, SQLITE_STATIC);
    sqlite3_bind_text(suelta.s(), 2, kPuesto, -1, SQLITE_STATIC);
    std::vector<FuenteMedida> medidas;
    for (size_t k = 0; k < pedidos.size(); ++k) {
      empieza.Ejecuta();
      const double hora =
          std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      for (const FilaLeida& fila : pedidos[k].filas) {
        sqlite3_bind_int64(reclama.s(), 1, fila.id);
        sqlite3_bind_double(reclama.s(), 3, hora);
        reclama.Ejecuta();
      }
      confirma.Ejecuta();
      if (!comandas_.empty()) {
        GuardaPdf(carpeta_.ruta(), carpeta_fd_, ++numero_, DibujaComanda(comandas_[k], medidas));
      }
      empieza.Ejecuta();
      for (const FilaLeida& fila : pedidos[k].filas) {
        sqlite3_bind_int64(suelta.s(), 1, fila.id);
        if (suelta.Ejecuta() != 1) throw std::runtime_error("a claim was lost");
        Sentencia& marca = fila.estado_nulo || fila.estado == 0 ? marca_normal : marca_con_estado;
        sqlite3_bind_int64(marca.s(), 1, fila.id);
        if (&marca == &marca_con_estado) sqlite3_bind_int64(marca.s(), 2, fila.estado);
        marcadas += marca.Ejecuta();
      }
      sqlite3_bind_int64(cuenta_envio.s(), 1, pedidos[k].mesa);
      cuenta_envio.Ejecuta();
      confirma.Ejecuta();
      SincronizaRegistro(conexion);
      leidas += pedidos[k].filas.size();
    }
  }
  const auto fin = std::chrono::steady_clock::now();
  for (const auto& e : std::filesystem::directory_iterator(carpeta_.ruta())) {
    std::filesystem::remove(e.path());
  }
  if (static_cast<size_t>(marcadas) != leidas || leidas == 0) {
    throw std::runtime_error(std::to_string(marcadas) + " rows marked of " +
                             std::to_string(leidas) + " read");
  }
  return std::chrono::duration<double, std::milli>(fin - inicio).count();
}
