-- Tables of the application core.

-- Update notes imported at start-up, one row per note document.
CREATE TABLE fruzenetek (
  idUzenet INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Szoveg MEDIUMTEXT,
  Datum DATE,
  Latta TINYINT(1) NOT NULL DEFAULT 0,
  KEY latta (Latta)
) ENGINE=InnoDB;

-- Text templates: kinds "p" complaint, "s" status, "t" therapy (Szoveg the text) and "l" lab
-- templates (sablonnev the name, Szoveg the lab_univ ids of its tests, comma-separated).
CREATE TABLE sablon (
  idSablon INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Kod CHAR(1) NOT NULL,
  Szoveg TEXT NULL,
  sablonnev VARCHAR(80) NULL,
  KEY sablon_kod (Kod)
) ENGINE=InnoDB;
