/*
 * Turns libcurl, libzip and QFileDevice error codes into Hungarian sentences for the user. Each
 * public function picks the text from its table and passes it through Told, which hands the
 * Hungarian text with the library's own words to LogDetail and returns only the Hungarian. Codes
 * outside a table get a generic sentence carrying the number.
 */
#include "platform/errortexts.h"

#include <curl/curl.h>
#include <zip.h>

namespace platform::errors {
namespace {

QString Told(const QString& hungarian, const QString& library) {
  // Nothing is logged when LogDetail is unset or the library gave no text; the Hungarian text is
  // returned either way. Example log line: the Hungarian sentence followed by " [Couldn't resolve
  // host name]".
  if (LogDetail && !library.isEmpty()) LogDetail(hungarian + QStringLiteral(" [") + library + u']');
  return hungarian;
}

QString NetworkText(int code) {
  // Several codes that mean the same to a user share one sentence, as the certificate and
  // handshake failures do.
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
      return QStringLiteral("a cím protokollja nem támogatott");
    case CURLE_URL_MALFORMAT:
      return QStringLiteral("hibás a szerver címe");
    case CURLE_COULDNT_RESOLVE_PROXY:
      return QStringLiteral("a proxy szerver neve nem található");
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("a szerver neve nem található (nincs internetkapcsolat, vagy hibás a cím)");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("a szerverhez nem sikerült kapcsolódni");
    case CURLE_REMOTE_ACCESS_DENIED:
      return QStringLiteral("a szerver megtagadta a hozzáférést");
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("a szerver nem fogadta el a felhasználónevet vagy a jelszót");
    case CURLE_PARTIAL_FILE:
      return QStringLiteral("a fájl csak részben érkezett meg");
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return QStringLiteral("a fájl nincs meg a szerveren");
    case CURLE_UPLOAD_FAILED:
      return QStringLiteral("a feltöltés nem sikerült");
    case CURLE_WRITE_ERROR:
      return QStringLiteral("a letöltött adat nem írható a lemezre");
    case CURLE_READ_ERROR:
      return QStringLiteral("a feltöltendő fájl nem olvasható");
    case CURLE_OUT_OF_MEMORY:
      return QStringLiteral("elfogyott a memória");
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("a szerver nem válaszolt időben");
    case CURLE_ABORTED_BY_CALLBACK:
      return QStringLiteral("a művelet megszakadt");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return QStringLiteral("a titkosított kapcsolat nem jött létre (a szerver tanúsítványa nem ellenőrizhető)");
    case CURLE_GOT_NOTHING:
      return QStringLiteral("a szerver nem küldött választ");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return QStringLiteral("megszakadt a kapcsolat a szerverrel");
    case CURLE_FILESIZE_EXCEEDED:
      return QStringLiteral("a fájl túl nagy");
    case CURLE_REMOTE_DISK_FULL:
      return QStringLiteral("a szerveren nincs elég hely");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
      return QStringLiteral("a szerver váratlan választ adott");
    default:
      // An unlisted code keeps its number for the log reader, for example 99 gives "hálózati hiba
      // (99. kód)".
      return QStringLiteral("hálózati hiba (%1. kód)").arg(code);
  }
}

QString ZipText(int code) {
  switch (code) {
    // The libzip ZIP_ER_ codes; read, seek and end-of-file failures are told alike, as are write,
    // close and rename failures.
    case ZIP_ER_NOENT:
      return QStringLiteral("a fájl nem található");
    case ZIP_ER_EXISTS:
      return QStringLiteral("a fájl már létezik");
    case ZIP_ER_OPEN:
      return QStringLiteral("a fájl nem nyitható meg");
    case ZIP_ER_TMPOPEN:
      return QStringLiteral("az átmeneti fájl nem hozható létre");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_EOF:
      return QStringLiteral("a fájl nem olvasható");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
      return QStringLiteral("a fájl nem írható (megtelt vagy írásvédett a lemez?)");
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS:
    case ZIP_ER_ZLIB:
      return QStringLiteral("a tömörített fájl sérült");
    case ZIP_ER_NOZIP:
      return QStringLiteral("a fájl nem tömörített (zip) fájl");
    case ZIP_ER_MEMORY:
      return QStringLiteral("elfogyott a memória");
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
      return QStringLiteral("a tömörítés vagy a titkosítás módja nem támogatott");
    case ZIP_ER_RDONLY:
      return QStringLiteral("a tömörített fájl csak olvasható");
    case ZIP_ER_NOPASSWD:
      return QStringLiteral("a tömörített fájl jelszóval védett, de nincs megadva jelszó");
    case ZIP_ER_WRONGPASSWD:
      return QStringLiteral("hibás a jelszó");
    default:
      // An unlisted libzip code gives "tömörítési hiba (n. kód)" with its number.
      return QStringLiteral("tömörítési hiba (%1. kód)").arg(code);
  }
}

QString FileText(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::NoError:
      // No error has no sentence; File returns early for it anyway.
      return QString();
    case QFileDevice::ReadError:
      return QStringLiteral("a fájl nem olvasható");
    case QFileDevice::WriteError:
      return QStringLiteral("a fájl nem írható (megtelt vagy írásvédett a lemez?)");
    case QFileDevice::ResourceError:
      return QStringLiteral("nincs elég hely vagy erőforrás");
    case QFileDevice::OpenError:
      return QStringLiteral("a fájl nem nyitható meg (nincs meg, vagy nincs hozzá jogosultság)");
    case QFileDevice::PermissionsError:
      return QStringLiteral("nincs jogosultság a fájlhoz");
    case QFileDevice::RemoveError:
      return QStringLiteral("a fájl nem törölhető");
    case QFileDevice::RenameError:
      return QStringLiteral("a fájl nem nevezhető át");
    case QFileDevice::CopyError:
      return QStringLiteral("a fájl nem másolható");
    case QFileDevice::TimeOutError:
      return QStringLiteral("a fájlművelet túllépte az időkorlátot");
    case QFileDevice::AbortError:
      return QStringLiteral("a fájlművelet megszakadt");
    default:
      // Unlisted values are cast to int for the message.
      return QStringLiteral("fájlhiba (%1. kód)").arg(static_cast<int>(error));
  }
}

}  // namespace

QString Network(int curlCode, const QString& libraryText) { return Told(NetworkText(curlCode), libraryText); }
QString Zip(int zipErrorCode, const QString& libraryText) { return Told(ZipText(zipErrorCode), libraryText); }
QString File(QFileDevice::FileError error, const QString& libraryText) {
  // NoError yields an empty string without calling Told, so nothing is logged for a success.
  return error == QFileDevice::NoError ? QString() : Told(FileText(error), libraryText);
}

}  // namespace platform::errors
