#ifndef ZOV_STARTUP_APAGAR_H_
#define ZOV_STARTUP_APAGAR_H_

#include <memory>
#include <string>

#include "platform/forms.h"

class Programa;

// The shutdown form: the end of the day, run by the form itself once it is
// shown. Its load event asks the helper programs of this computer to stop;
// 10 ms later the one tick of Timer1 runs the sequence: the shadow copy,
// the clock-out, the backup copies (unless NoCopia), the data transfer's
// schedule (ServiciosApagado), the closing of the connections and the
// power-off request, after which the program ends through
// Programa::Terminar. Every statement of the sequence runs under its own
// trap, so no failure keeps the computer from being switched off. The
// waits (3 s after the drawer's stop request, 5 s before the cameras are
// ended, 500 ms between copy jobs) block on the program's clock.
class FrmApagar final : public platform::Form {
 public:
  explicit FrmApagar(Programa& p);

  // On: the copy step (its texts and the backup copies) is skipped.
  bool NoCopia = false;
  // Set off once the copy step has run.
  bool Salir = false;

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label Label1{this, "Label1"};
  platform::Label Label2{this, "Label2"};
  platform::ProgressBar ProgressBar1{this, "ProgressBar1"};
  platform::TextBox txtInfo{this, "txtInfo"};
  platform::Image Image1{this, "Image1"};
  platform::TimerControl Timer1{this, "Timer1"};

  // Places FrameCentrado at the centre of the form.
  void Form_Resize();

  // The power-off (apagar_windows.cc). Always true: the system services
  // end the session on every Linux computer.
  bool IsWinNT() const { return true; }
  // Asks the system to power off, forced or not. True when the request was
  // passed on (false when the installation does not enable real power-off:
  // it is then only recorded).
  bool ShutDownNT(bool Force);

  // The steps of the sequence, each usable on its own. None raises.

  // The copy step: Label1's text by CopiasDeSeguridad, then the backup
  // copies or the reminder on Label2. On SQL Server it turns
  // CopiasDeSeguridad on for the rest of the run.
  void CopiasAlApagar();

  // The shadow copy of the day (copias_shadow.cc): a server backup into
  // the weekday folder on SQL Server, file copies of the database and of
  // the local parameters on Access (when GrabaShadow is on; Connection1 and
  // Connection2 are closed first). Label2 ends with "Realizando Shadow
  // Correcta", or with "Error al crear Shadow ", a carriage return and the
  // error when a copy failed.
  void RealizaShadowSql();
  void RealizaShadowAccess();
  // The server backup of the SQL Server shadow, made only when the server
  // is this computer's own instance; a failure is logged as "No se puede
  // shadow " and its description, which is returned ("" otherwise).
  std::string CopiaShadowSql(const std::string& carpeta, const std::string& base,
                             const std::string& fichero);

  // The backup copies (copias.cc): the jobs of CopiasSeguridad in Orden
  // order with ProgressBar1 (0 to jobs + 1) and the copy list in txtInfo,
  // after the server backup on SQL Server. Label2 ends with "Copia de
  // seguridad Completada con exito" only when the server backup and every
  // file of every job were copied; otherwise with a failure text (see
  // copias.cc).
  void EjecutaCopiasSeguridad();
  // On SQL Server, the full backup of NombreBase into
  // RutaAplicacion\backup\<day prefix>_<NombreBase>.Bak (the folder must
  // exist); returns the file, or "" when it failed (logged as "Error en la
  // copia de seguridad") or on Access.
  std::string CopiaSeguridadSqlServer();

  // Copies the files of srcPath that match FilePat into dstPath, the
  // subfolders too when IncludeSubDirs is on (creating the missing ones,
  // "Creamos el directorio " in txtInfo); each copy is listed in txtInfo,
  // paths in upper case. A file that cannot be copied is skipped and
  // marked in txtInfo. False when the routine could not run to its end
  // (txtInfo then holds "Error: " and the error); a missing source folder
  // is such an error. Every failure is kept for the copy step's final text.
  bool CopyFiles(std::string srcPath, std::string dstPath, bool IncludeSubDirs,
                 const std::string& FilePat);
  // Copies one file over another; true when it was copied.
  bool CopiaFichero(const std::string& origen, const std::string& destino);
  // Creates the folder (one level) when it is missing; a failure is logged
  // as "Error copia seg en acceso a " and the path and marked in txtInfo.
  // True when the folder is there.
  bool CreaCarpeta(const std::string& ruta);

 protected:
  void Form_Load() override;

 private:
  // The tick of Timer1.
  void Secuencia();
  // Nothing to enable: the system services hold the right to end the
  // session or they do not.
  void HabilitaPrivilegioApagado() {}
  // Appends a text to txtInfo and moves its caret to the end.
  void AnadeInfo(const std::string& texto);

  Programa& p_;
  // What went wrong in the copy step, for its final text: the server
  // backup's error, and the first failure of CopyFiles in the current job.
  std::string error_servidor_;
  std::string fallo_copia_;
};

// The shutdown form of the program, once it has been shown.
struct FormularioApagar {
  explicit FormularioApagar(Programa&) {}
  std::unique_ptr<FrmApagar> Frm;
};

// Sets NoCopia and shows a new shutdown form modally. It never returns:
// after the power-off request the form ends the program with
// Programa::Terminar(0, ...), whose FinPrograma leaves through here.
[[noreturn]] void MuestraApagado(Programa& p, bool no_copia);

#endif  // ZOV_STARTUP_APAGAR_H_
