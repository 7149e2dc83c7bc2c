-- Legal texts and protocol documents that the vendor keeps for every practice.

-- Legal texts: SFlag holds the letters of the practice types a text is listed for
-- ("H": shown by the practice program).
CREATE TABLE Jogszabalyok (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SFlag VARCHAR(10) NOT NULL DEFAULT '',
  Megnev VARCHAR(250) NOT NULL,
  Url VARCHAR(250) NOT NULL,
  KEY megnev (Megnev)
) ENGINE=InnoDB;

-- Protocol documents: flag holds letters ("G": listed), dokufile is the PDF's name under the
-- library path of the download server.
CREATE TABLE Protokoll (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  flag VARCHAR(10) NOT NULL DEFAULT '',
  dokunev VARCHAR(250) NOT NULL,
  dokufile VARCHAR(120) NOT NULL,
  KEY dokunev (dokunev)
) ENGINE=InnoDB;

-- Sample rows only (invented titles and addresses); a practice installs the vendor's lists.
INSERT INTO Jogszabalyok (SFlag, Megnev, Url) VALUES
  ('H',   'Minta: a háziorvosi ellátásról szóló rendelet', 'http://jog.example.invalid/haziorvosi.html'),
  ('GH',  'Minta: a kötelező védőoltásokról szóló rendelet', 'http://jog.example.invalid/vedooltas.html'),
  ('G',   'Minta: csak a régi listában szereplő szöveg', 'http://jog.example.invalid/regi.html'),
  ('HX',  'Minta: az egészségügyi adatok kezeléséről szóló törvény', 'http://jog.example.invalid/adatkezeles.html');

INSERT INTO Protokoll (flag, dokunev, dokufile) VALUES
  ('G',  'Minta: a csecsemőkori D-vitamin pótlás', 'minta_dvitamin.pdf'),
  ('PG', 'Minta: lázcsillapítás gyermekkorban', 'minta_lazcsillapitas.pdf'),
  ('P',  'Minta: felnőttkori magasvérnyomás-betegség', 'minta_hypertonia.pdf');
