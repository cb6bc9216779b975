/*
 * Maps system error numbers to fixed Portuguese sentences, with a numbered sentence as the
 * fallback. The error_code overload hands its value to the errno overload when the category allows
 * it. Neither reads errno itself, so a caller must pass the value before another call can
 * overwrite it.
 */
#include "disk/error_text.h"

#include <cerrno>

namespace calvara {

std::string systemErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return "O disco está cheio.";
    case EDQUOT:
      return "A quota de disco do utilizador está esgotada.";
    case ENOENT:
      return "O ficheiro ou a pasta não existe.";
    case EISDIR:
      return "É uma pasta e não um ficheiro.";
    case ENOTDIR:
      return "Uma parte do caminho não é uma pasta.";
    case ELOOP:
      return "Há demasiadas ligações simbólicas encadeadas.";
    case EILSEQ:
      return "O texto não está em UTF-8 válido.";
    case EACCES:
      return "Não tem permissão para aceder a este ficheiro ou pasta.";
    case EPERM:
      return "A operação não é permitida.";
    case EROFS:
      return "O disco só permite leitura.";
    case EIO:
      return "Erro de leitura ou escrita no disco.";
    case ENAMETOOLONG:
      return "O nome do ficheiro é demasiado longo.";
    case EEXIST:
      return "Já existe um ficheiro com esse nome.";
    case ENOTEMPTY:
      return "A pasta não está vazia.";
    case EBUSY:
    case ETXTBSY:
      return "O ficheiro está a ser usado por outro programa.";
    case EXDEV:
      return "O ficheiro e o destino estão em discos diferentes.";
    case EFBIG:
      return "O ficheiro é demasiado grande.";
    case EMFILE:
    case ENFILE:
      return "Há demasiados ficheiros abertos.";
    case ENOMEM:
      return "Memória insuficiente.";
    case ENOEXEC:
      return "Não é um programa que este computador possa executar.";
    case ENXIO:
    case ENODEV:
      return "O dispositivo não existe ou não está disponível.";
    // EWOULDBLOCK has the same value on Linux, where a case of its own would be a duplicate label
    // and not compile.
    case EAGAIN:
      return "O recurso está temporariamente indisponível.";
    case EINVAL:
      return "Pedido inválido para este ficheiro.";
    case EPIPE:
      return "A ligação ao outro programa foi interrompida.";
    case ESRCH:
    case ECHILD:
      return "O processo já não existe.";
    case ENOTSUP:
      return "Operação não suportada neste disco.";
    case ETIMEDOUT:
      return "O tempo de espera esgotou-se.";
    // Also reached by 0, which gives "Erro do sistema número 0." and not a success text.
    default:
      return "Erro do sistema número " + std::to_string(errorNumber) + ".";
  }
}

std::string systemErrorText(const std::error_code& error) {
  // Only in these two categories is the value an errno on POSIX systems. In another category the
  // same number means something else: a 28 there would be reported as a full disk, since ENOSPC is
  // 28 on Linux.
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    return systemErrorText(error.value());
  }
  return "Erro do sistema número " + std::to_string(error.value()) + ".";
}

}  // namespace calvara
