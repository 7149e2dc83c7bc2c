#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storabletext.h"
#include "support/database.h"

using platform::sql::Exec;
using platform::sql::Scalar;

class SqlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::FreshDatabase("sqltest", "practice"); }
  void SetUp() override {
    db_ = testsupport::Connect("sqltest", "sqltest");
    Exec(db_, "DROP TABLE IF EXISTS t");
    Exec(db_, "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(40), n INT)");
  }
  QSqlDatabase db_;
};

TEST_F(SqlTest, HungarianNameRoundTripsThroughLatin2Table) {
  EXPECT_EQ(Scalar(db_, "SELECT TABLE_COLLATION FROM information_schema.TABLES "
                        "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='t'").toString(),
            "latin2_hungarian_ci");
  platform::sql::RowWriter w(db_, "t");
  qint64 id = w.Set("nev", QStringLiteral("Őrző Űrsula")).Set("n", 1).Insert();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Scalar(db_, "SELECT nev FROM t WHERE id=?", {id}).toString(), QStringLiteral("Őrző Űrsula"));
  // Stored as latin2 bytes: Ő = D5, ő = F5, Ű = DB.
  EXPECT_EQ(Scalar(db_, "SELECT HEX(nev) FROM t WHERE id=?", {id}).toString(), "D5727AF520DB7273756C61");
}

TEST_F(SqlTest, BoundValuesAreNeverSqlAndLikeEscapes) {
  const QString hostile = "x'); DROP TABLE t; --";
  platform::sql::RowWriter(db_, "t").Set("nev", hostile).Insert();
  platform::sql::RowWriter(db_, "t").Set("nev", "100%_kész").Insert();
  platform::sql::RowWriter(db_, "t").Set("nev", "100 kész").Insert();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t WHERE nev=?", {hostile}).toInt(), 1);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t WHERE nev LIKE ?",
                   {platform::sql::EscapeLike("100%_") + "%"}).toInt(), 1);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t WHERE nev LIKE '100%'").toInt(), 2);
}

TEST_F(SqlTest, UpdateCountsMatchedRowsAndErrorsCarryTheServerCode) {
  qint64 id = platform::sql::RowWriter(db_, "t").Set("nev", "a").Insert();
  platform::sql::RowWriter w(db_, "t");
  w.Set("nev", "a");
  EXPECT_EQ(w.Overwrite("id", id), 1);  // unchanged values still count
  try {
    Exec(db_, "SELECT nincs FROM t");
    FAIL() << "no error";
  } catch (const platform::sql::SqlError& e) {
    EXPECT_EQ(e.NativeCode(), 1054);
  }
}

TEST_F(SqlTest, TransactionRollsBackUnlessCommitted) {
  {
    platform::sql::Transaction tr(db_);
    platform::sql::RowWriter(db_, "t").Set("nev", "eldobott").Insert();
  }
  {
    platform::sql::Transaction tr(db_);
    platform::sql::RowWriter(db_, "t").Set("nev", "megtartott").Insert();
    tr.Commit();
  }
  EXPECT_EQ(Scalar(db_, "SELECT GROUP_CONCAT(nev) FROM t").toString(), "megtartott");
}

// Every table is latin2: a text holding a character latin2 lacks is refused before the statement
// runs, naming the column and the character in Hungarian; nothing of it reaches the table.
TEST_F(SqlTest, ATextLatin2CannotHoldIsRefusedBeforeItIsWritten) {
  const struct {
    const char* text;
    const char* character;
  } cases[] = {{"Ár: 5 €", "€"}, {"Muñoz", "ñ"}, {"Jól van \U0001F600", "\U0001F600"}, {"O’Brien", "’"}};
  for (const auto& c : cases) {
    try {
      platform::sql::RowWriter(db_, "t").Set("n", 1).Set("nev", QString::fromUtf8(c.text)).Insert();
      ADD_FAILURE() << "stored: " << c.text;
    } catch (const platform::sql::UnstorableText& e) {
      EXPECT_EQ(e.Column(), "nev");
      EXPECT_EQ(e.Character(), QString::fromUtf8(c.character));
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("A(z) „nev” mezőben álló „") + QString::fromUtf8(c.character) +
                                         QString::fromUtf8("” karakter (U+")))
          << e.Message().toStdString();
    }
  }
  EXPECT_THROW(Exec(db_, "UPDATE t SET nev=? WHERE id=?", {QString::fromUtf8("Muñoz"), 1}),
               platform::sql::UnstorableText);
  // A statement inside a transaction takes the rows before it back with it.
  try {
    platform::sql::Transaction tr(db_);
    platform::sql::RowWriter(db_, "t").Set("nev", QString::fromUtf8("Őrző")).Insert();
    platform::sql::RowWriter(db_, "t").Set("nev", QString::fromUtf8("Peña")).Insert();
    tr.Commit();
  } catch (const platform::sql::SqlError&) {
  }
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t").toInt(), 0);
}

// A value the column cannot hold is refused by the server; the user reads why in Hungarian,
// with the field named, and nothing is written. It is a refused value, the user's to mend (a
// dialog stays open for it), and named by the caption the dialog gives the column, if any.
TEST_F(SqlTest, AValueTheColumnCannotHoldIsARefusedValueToldInHungarianNamingTheField) {
  Exec(db_, "ALTER TABLE t ADD COLUMN d DECIMAL(5,1), ADD COLUMN nap DATE");
  const struct {
    const char* column;
    QVariant value;
    int code;
    const char* told;
  } cases[] = {
      {"nev", QString(41, QChar('x')), 1406, "A(z) „Név” mezőbe írt szöveg hosszabb"},
      {"n", QVariant(qint64(1) << 40), 1264, "A(z) „Darab” mezőbe írt szám túl nagy"},
      {"n", QStringLiteral("1x"), 1265, "A(z) „Darab” mezőbe írt érték nem tárolható"},
      {"n", QStringLiteral("egy"), 1366, "A(z) „Darab” mezőbe csak egész számot lehet írni."},
      {"d", QStringLiteral("öt"), 1366, "A(z) „Súly” mezőbe csak számot lehet írni."},
      {"nap", QStringLiteral("2026.02.30"), 1292, "A(z) „nap” mezőbe írt érték nem tárolható"},
  };
  for (const auto& c : cases) {
    const platform::sql::FieldCaptions captions({{"NEV", "Név"}, {"n", "Darab"}, {"d", "Súly"}});
    try {
      platform::sql::RowWriter(db_, "t").Set(c.column, c.value).Insert();
      ADD_FAILURE() << "stored: " << c.column << " " << c.value.toString().toStdString();
    } catch (const platform::sql::RefusedValue& e) {
      EXPECT_EQ(e.NativeCode(), c.code) << e.Message().toStdString();
      EXPECT_EQ(e.Column(), QString::fromUtf8(c.column));
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.told))) << e.Message().toStdString();
    } catch (const platform::sql::SqlError& e) {
      ADD_FAILURE() << "not a refused value: " << e.NativeCode() << " " << e.Message().toStdString();
    }
  }
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM t").toInt(), 0);
  // Without a caption the column is named; an error that is no refusal of a value stays one.
  try {
    platform::sql::RowWriter(db_, "t").Set("nev", QString(41, QChar('x'))).Insert();
    ADD_FAILURE() << "stored";
  } catch (const platform::sql::RefusedValue& e) {
    EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("A(z) „nev” mezőbe"))) << e.Message().toStdString();
  }
  try {
    Exec(db_, "INSERT INTO t (id) VALUES (1), (1)");
    ADD_FAILURE() << "stored";
  } catch (const platform::sql::RefusedValue& e) {
    ADD_FAILURE() << "a duplicate key taken for a refused value: " << e.Message().toStdString();
  } catch (const platform::sql::SqlError& e) {
    EXPECT_EQ(e.NativeCode(), platform::sql::kDuplicateKey);
  }
}

// A character latin2 lacks is named by the caption too, the innermost scope first.
TEST_F(SqlTest, ACharacterLatin2LacksIsNamedByTheInnermostCaption) {
  const platform::sql::FieldCaptions outer({{"nev", "Külső"}});
  {
    const platform::sql::FieldCaptions inner({{"nev", "Signatura"}});
    try {
      platform::sql::RowWriter(db_, "t").Set("nev", QString::fromUtf8("5 €")).Insert();
      ADD_FAILURE() << "stored";
    } catch (const platform::sql::UnstorableText& e) {
      EXPECT_EQ(e.Column(), "nev");
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("A(z) „Signatura” mezőben"))) << e.Message().toStdString();
    }
  }
  EXPECT_EQ(platform::sql::FieldCaptions::Of("NEV"), QString::fromUtf8("Külső"));
  EXPECT_EQ(platform::sql::FieldCaptions::Of("n"), "n");
}

// A write-back over the copy a dialog read names a refused value by the copy's label, the name
// a conflict would give it, with no scope of the caller's.
TEST_F(SqlTest, AWriteBackNamesARefusedValueByTheCopysLabel) {
  const qint64 id = platform::sql::RowWriter(db_, "t").Set("nev", "Anna").Insert();
  const platform::sql::ReadCopy read =
      platform::sql::ReadCopy::Read(db_, "t", {{"id", id}}, {{"nev", QString::fromUtf8("Név")}});
  try {
    platform::sql::Transaction tr(db_);
    platform::sql::RowWriter(db_, "t").Set("nev", QString(41, QChar('x'))).Update(read);
    ADD_FAILURE() << "stored";
  } catch (const platform::sql::RefusedValue& e) {
    EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("A(z) „Név” mezőbe írt szöveg hosszabb")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(Scalar(db_, "SELECT nev FROM t WHERE id=?", {id}).toString(), "Anna");
}

// An edit's limit is the column's declared length in characters.
TEST_F(SqlTest, TextColumnLengthsAreTheDeclaredCharacters) {
  const QHash<QString, int> lengths = platform::sql::TextColumnLengths(db_, "t");
  EXPECT_EQ(lengths.value("nev"), 40);
  EXPECT_FALSE(lengths.contains("n"));
  EXPECT_FALSE(lengths.contains("id"));
}

// The check lets through exactly what the server stores in a latin2 column and gives back.
TEST_F(SqlTest, TheCheckAgreesWithTheServersLatin2) {
  QString disagreements;
  QList<char32_t> points;
  for (char32_t cp = 0x20; cp <= 0x2FF; ++cp) points << cp;
  for (char32_t cp : {0x2013, 0x2019, 0x201E, 0x20AC, 0x1F600}) points << cp;
  QSqlQuery raw(db_);  // past the check, to ask the server itself
  ASSERT_TRUE(raw.prepare("INSERT INTO t (id, nev) VALUES (1, ?)"));
  for (char32_t cp : points) {
    const QString text = QString::fromUcs4(&cp, 1);
    raw.bindValue(0, text);
    const bool serverHolds = raw.exec() && Scalar(db_, "SELECT nev FROM t WHERE id=1").toString() == text;
    Exec(db_, "DELETE FROM t");
    const bool checkHolds = platform::sql::FirstNotInLatin2(text).isEmpty();
    if (serverHolds != checkHolds) disagreements += QStringLiteral("U+%1 ").arg(static_cast<uint>(cp), 4, 16, QChar(u'0'));
  }
  EXPECT_EQ(disagreements.toStdString(), "");
}

TEST(SqlStatements, EachMarkIsMatchedWithItsColumn) {
  const struct {
    const char* sql;
    int mark;
    const char* column;
  } cases[] = {
      {"INSERT INTO t (`a`,`b`) VALUES (?,?)", 1, "b"},
      {"INSERT INTO t (a, b, c) VALUES (1, NOW(), ?)", 0, "c"},
      {"insert into t (a, b) values (?, ?), (?, ?)", 3, "b"},
      {"REPLACE INTO t (a, b) VALUES ('x?', ?)", 0, "b"},
      {"UPDATE t SET `a`=?,b = ? WHERE `id`=?", 1, "b"},
      {"UPDATE t SET t.nev=? WHERE id=?", 0, "nev"},
      {"INSERT INTO t (a) VALUES (?) ON DUPLICATE KEY UPDATE a=?", 1, "a"},
      {"UPDATE t SET a=CONCAT(a, ?) WHERE id=?", 0, ""},
      {"UPDATE t SET a=? WHERE b<=?", 1, ""},
      {"INSERT INTO t SELECT ? FROM dual", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::sql::ColumnOfMark(QString::fromLatin1(c.sql), c.mark), QString::fromLatin1(c.column)) << c.sql;
  // A text whose column the statement does not say is named by its beginning.
  try {
    platform::sql::CheckStorable("UPDATE t SET a=CONCAT(a, ?)", {QString::fromUtf8("egy € kettő")});
    ADD_FAILURE() << "passed";
  } catch (const platform::sql::UnstorableText& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("A(z) „egy € kettő” szövegben álló „€” karakter (U+20AC) nem tárolható "
                                             "az adatbázisban. Cserélje le vagy törölje, majd rögzítsen újra!"));
  }
}
