-- Tables of the application core.

-- Update notes imported at start-up, one row per note document.
CREATE TABLE fruzenetek (
  idUzenet INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Szoveg MEDIUMTEXT,
  Datum DATE,
  Latta TINYINT(1) NOT NULL DEFAULT 0,
  KEY latta (Latta)
) ENGINE=InnoDB;
