#ifndef ZOV_PLATFORM_DATABASE_SQLITE_H_
#define ZOV_PLATFORM_DATABASE_SQLITE_H_

#include <map>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/path_map.h"

namespace platform {

// What the database engines need from the installation. Borrowed by the
// driver and its sessions, so it must outlive them.
struct DatabaseEnvironment {
  // Maps the Windows paths of Jet data sources and RESTORE files.
  const PathMap& paths;
  // getdate(), sysdatetime() read it.
  Clock& clock;
  // Host folder of the embedded SQL Server: one <catalog>.sqlite file per
  // catalog. Every data source that is not in odbc_data_sources is this
  // server.
  std::string embedded_server_folder;
  // Data sources (compared with letter case ignored) that are real SQL
  // Servers, reached through ODBC (database_router.h); the value is the ODBC
  // connection text. This driver alone refuses them with kEFail.
  std::map<std::string, std::string> odbc_data_sources;
  // How long a statement waits for another process's lock before it fails
  // with kEFail.
  int busy_timeout_ms = 5000;
  // The group that may read the backups BACKUP DATABASE writes and that
  // shares the catalogs RESTORE DATABASE makes (file_privacy.h); "" for
  // their owner only.
  std::string file_group{};
};

// The driver of the connection strings the program builds:
//
// - "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>[;Jet OLEDB:Database
//   Password=<pw>]" opens the SQLite file at paths.ToHost(<path>), in the
//   Jet dialect. The file must exist (Jet never creates one on open:
//   kEFail "Could not find file '<path>'.") and be an SQLite database
//   (kEFail "Unrecognized database format '<path>'."). The password is
//   accepted and not used: the files are the installation's own SQLite
//   files, which have no password.
// - "Provider=SQLOLEDB[.1];...;Initial Catalog=<name>;Data Source=<server>"
//   opens the embedded server's <name>.sqlite (the name compared with
//   letter case ignored) in the SQL Server dialect, in WAL mode so that
//   several processes share it. User ID and Password are accepted and not
//   checked. A missing catalog fails with kEFail "Cannot open database
//   "<name>" requested by the login. The login failed."; no server folder
//   set, or a path there that is no folder, with kEFail too; a server
//   folder that is gone with kErr80040200, the error of a lost network
//   drive, which the start-up answers with its secondary path. The folder
//   itself is on a disk of this computer: WAL's locks and shared memory
//   hold only between processes of one host, so the start-up refuses one
//   on a network file system (config/conexion_inicio.h).
//   Catalog "master" holds no file: its sys.databases lists master and
//   every catalog file (name, database_id), CREATE DATABASE makes a catalog
//   file and RESTORE DATABASE fills one from a backup that is an SQLite
//   file. sys.databases answers in every catalog, as on the server.
//
// Text compares and sorts in the collation Modern_Spanish_CI_AS in both
// engines (see CompareSpanish); see RewriteSql for the statement forms and
// the SQL functions of each dialect.
std::unique_ptr<DatabaseDriver> NewSqliteDatabaseDriver(const DatabaseEnvironment& environment);

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_SQLITE_H_
