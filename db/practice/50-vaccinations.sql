-- Vaccinations given, one row per dose. The vaccination card owns this table and adds its own
-- columns; the documentation printout reads the columns below.
CREATE TABLE oltasok (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  datum DATE NULL,                      -- day the vaccine was given
  oltoanyag VARCHAR(60) NULL,           -- vaccine
  gyariszam VARCHAR(30) NULL,           -- batch number
  eletkorkod INT NULL,                  -- Torzsek.oltaskorok.eletkorkod: the age the dose belongs to
  PRIMARY KEY (id),
  KEY oltasok_beteg (betegID, datum)
);
