#include "platform/database_connection_string.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ConnectionStringTest, ItemsAreReadAsTheProvidersReadThem) {
  ConnectionStringItems items(
      "Provider=SQLOLEDB.1;Password=ka;vup';Persist Security Info=True;User ID=sa;Initial "
      "Catalog= 'Zov;Bar' ;  data source = CAJA1\\SQLEXPRESS ;;Jet OLEDB:DataBase "
      "Password=\"a\"\"b\"");
  EXPECT_EQ(items.Value("provider"), "SQLOLEDB.1");
  EXPECT_EQ(items.Value("Password"), "ka");  // an unquoted value ends at the ";"
  EXPECT_EQ(items.Value("INITIAL CATALOG"), "Zov;Bar");
  EXPECT_EQ(items.Value("Data Source"), "CAJA1\\SQLEXPRESS");
  EXPECT_EQ(items.Value("jet oledb:database password"), "a\"b");
  EXPECT_FALSE(items.Get("Driver").has_value());
}

TEST(ConnectionStringTest, PasswordsAreLeftOutForTheLog) {
  EXPECT_EQ(ConnectionStringWithoutPasswords(
                "Provider=SQLOLEDB.1;Password=kavup;Persist Security Info=True;User ID=sa"),
            "Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=sa");
  EXPECT_EQ(ConnectionStringWithoutPasswords("Provider=Microsoft.Jet.OLEDB.4.0;Data "
                                             "Source=c:\\a.mdb; Jet OLEDB:DataBase Password='x;y'"),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=c:\\a.mdb; Jet OLEDB:DataBase Password=");
}

}  // namespace
}  // namespace platform
