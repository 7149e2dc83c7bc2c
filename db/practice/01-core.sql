-- Tables of the application core.

-- Update notes imported at start-up, one row per note document.
CREATE TABLE fruzenetek (
  idUzenet INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Szoveg MEDIUMTEXT,
  Datum DATE,
  Latta TINYINT(1) NOT NULL DEFAULT 0,
  KEY latta (Latta)
) ENGINE=InnoDB;

-- Signa texts offered on the prescription form; the basic settings dialog rewrites the whole
-- list. The id only keeps the order the texts were typed in.
CREATE TABLE signat (
  signatID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szoveg VARCHAR(255) NULL
) ENGINE=InnoDB;

-- Hospitals offered for hospital treatments and findings; rewritten by the basic settings
-- dialog, a finding adds a name not yet listed.
CREATE TABLE korhaz (
  korhazID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  korhaznev VARCHAR(255) NULL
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
