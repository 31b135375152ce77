; critlayr.asm: CRITLAYR.COM, a test-only resident layer below the monitor that makes
; critical errors happen during the monitor's own work, as a failing disk would, and
; notes how they were answered. The monitor's own work is known by its INT 24h handler
; lying in its own memory, where the current PSP (the monitor's, or the stand-in it
; keeps there) lies too: the PSP is at most 64 KB above the handler's segment.
;   CRITLAYR          installs it
;   CRITLAYR W ALLOW  the next write of the monitor's own work meets a critical error,
;                     whose answers ALLOW (F: Fail, Retry, Ignore; I: Retry, Ignore; R:
;                     Retry; D: Retry, and a disallowed answer taken as DOS takes it)
;                     allow; the write then fails (Fail, or an answer DOS would not
;                     take) or is said to be done with nothing written (Ignore). Under
;                     D, DOS's way: where neither Fail nor Ignore is allowed, either
;                     answer is Abort, which ends the current process (4C05h made
;                     straight to the handler below, as DOS ends it from inside itself)
;   CRITLAYR E ALLOW  the same for the next find-first of its own work (the size of a
;                     program being executed); Ignore leaves a size of 28 KB in the DTA
;   CRITLAYR S        writes the answers so far to standard output: one letter each
;                     (I, R, A, F), a blank after each critical error
; A disallowed answer is noted as given; but for D, the layer does not turn it into Fail
; or Abort as DOS would.
        cpu 8086
%include "resident.inc"
        org 100h

FUNCTION        equ 0DCh                ; the layer's own: ES = its segment
ANSWERS_SIZE    equ 64
JUNK_SIZE       equ 7000h

        jmp main
old_int21       dd 0
armed           db 0                    ; 40h or 4Eh: the call that is to fail
failing         db 0                    ; the call that meets the error
allowed         db 0                    ; AH for the INT 24h
as_dos          db 0                    ; 1: a disallowed answer is Abort, as in DOS
answers_used    dw 0
answers         times ANSWERS_SIZE db 0
answer_letters  db "IRAF"

hook:
        cmp ah, FUNCTION
        je .own
        cmp ah, [cs:armed]
        jne .pass
        call own_work
        je .error
.pass:
        jmp far [cs:old_int21]
.own:
        push cs
        pop es
        iret
.error:
        mov byte [cs:armed], 0
        mov [cs:failing], ah
        push bx
        push si
        push di
        push bp
.ask:
        mov ah, [cs:allowed]
        or ah, 01h                      ; a write
        mov al, 2                       ; drive C
        mov di, 2                       ; drive not ready
        mov bp, cs
        mov si, device
        int 24h
        push bx
        mov bx, [cs:answers_used]
        cmp bx, ANSWERS_SIZE - 2
        jae .noted
        push ax
        and al, 3
        push bx
        mov bl, al
        xor bh, bh
        mov al, [cs:answer_letters + bx]
        pop bx
        mov [cs:answers + bx], al
        inc word [cs:answers_used]
        pop ax
.noted:
        pop bx
        cmp al, 1
        je .ask                         ; Retry: the error comes again
        mov bx, [cs:answers_used]
        mov byte [cs:answers + bx], ' '
        inc word [cs:answers_used]
        pop bp
        pop di
        pop si
        pop bx
        cmp byte [cs:as_dos], 0
        je .as_answered
        cmp al, 1
        je .as_answered                 ; only Retry and Abort are left, and Abort
        mov ax, 4C05h
        pushf
        call far [cs:old_int21]         ; never returns
.as_answered:
        cmp al, 0
        je .ignored
        mov ax, 53h                     ; failed through INT 24h
        stc
        retf 2
.ignored:
        cmp byte [cs:failing], 4Eh
        je .junk_size
        mov ax, cx                      ; the write "done"
        clc
        retf 2
.junk_size:
        push bx
        push es
        mov ah, 2Fh
        pushf
        call far [cs:old_int21]
        mov word [es:bx + 1Ah], JUNK_SIZE
        mov word [es:bx + 1Ch], 0
        pop es
        pop bx
        clc
        retf 2

; own_work: ZF set when the current PSP lies at most 64 KB above the segment that
; INT 24h leads into. Changes: nothing else.
own_work:
        push ax
        push bx
        push es
        mov ax, 3524h
        pushf
        call far [cs:old_int21]
        mov ax, es
        push ax
        mov ah, 62h
        pushf
        call far [cs:old_int21]
        pop ax
        sub bx, ax
        cmp bx, 1000h
        sbb bx, bx                      ; FFFFh below 64 KB, else 0
        inc bx                          ; 0 (ZF set) below 64 KB
        pop es
        pop bx
        pop ax
        ret

device          dw 0FFFFh, 0FFFFh, 0, 0, 0
                db "DISK    "
resident_end:

main:
        mov si, 81h
.blank:
        lodsb
        cmp al, ' '
        je .blank
        cmp al, 0Dh
        jne .command
        hook_int21_and_stay_resident
.command:
        mov ah, FUNCTION
        int 21h                         ; ES = the resident copy
        cmp al, 'S'
        je .show
        mov bl, 40h
        cmp al, 'W'
        je .allow
        mov bl, 4Eh
.allow:
        lodsb
        cmp al, ' '
        je .allow
        mov ah, 38h
        cmp al, 'F'
        je .arm
        mov ah, 30h
        cmp al, 'I'
        je .arm
        mov ah, 10h
        cmp al, 'D'
        jne .arm
        mov byte [es:as_dos], 1
.arm:
        mov [es:allowed], ah
        mov [es:armed], bl
        jmp .end
.show:
        mov cx, [es:answers_used]
        push ds
        push es
        pop ds
        mov dx, answers
        mov bx, 1
        mov ah, 40h
        int 21h
        pop ds
.end:
        mov ax, 4C00h
        int 21h
